package qob;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;

/** A console that records what it is told and reads lines supplied by the test. */
class FakeConsole implements Console {
    static final String END = new String("end");

    final List<String> calls = new ArrayList<>();
    final BlockingQueue<String> lines = new LinkedBlockingQueue<>();

    @Override
    public synchronized void print(String text) {
        calls.add("print " + text);
    }

    @Override
    public synchronized void println() {
        calls.add("println");
    }

    @Override
    public synchronized void printError(String text) {
        calls.add("error " + text);
    }

    @Override
    public String readLine() throws InterruptedException {
        String line = lines.take();
        return line == END ? null : line;
    }

    @Override
    public synchronized void setFont(String font) {
        calls.add("font " + font);
    }

    @Override
    public synchronized void setSize(double width, double height) {
        calls.add("size " + width + " " + height);
    }

    @Override
    public synchronized void flush() {
        calls.add("flush");
    }

    @Override
    public synchronized void programEnded(Ending ending) {
        calls.add("ended");
    }

    synchronized List<String> calls() {
        return List.copyOf(calls);
    }
}
