package qob;

import java.util.ArrayList;
import java.util.List;

/** Command lines as the program writes them, for scenes built in tests. A window's top compound is its id + "c". */
final class Script {
    private final List<String> lines = new ArrayList<>();

    Script line(String line) {
        lines.add(line);
        return this;
    }

    Script window(String id, String title, int width, int height) {
        return line("GCompound.create(\"" + id + "c\")")
                .line("GWindow.create(\"" + id + "\", " + width + ", " + height + ", \"" + id + "c\")")
                .line("GWindow.setVisible(\"" + id + "\", true)")
                .line("GWindow.setTitle(\"" + id + "\", \"" + title + "\")");
    }

    /** A filled rectangle of one colour, added to the compound (or window) named. */
    Script rect(String id, String into, double x, double y, double width, double height, String color) {
        return line("GRect.create(\"" + id + "\", " + width + ", " + height + ")").at(id, x, y)
                .line("GObject.setFilled(\"" + id + "\", true)").color(id, color).add(into, id);
    }

    Script at(String id, double x, double y) {
        return line("GObject.setLocation(\"" + id + "\", " + x + ", " + y + ")");
    }

    Script color(String id, String color) {
        return line("GObject.setColor(\"" + id + "\", \"" + color + "\")");
    }

    /** Into a window's top compound when {@code into} is a window id, else into that compound. */
    Script add(String into, String id) {
        return line("GCompound.add(\"" + (into.startsWith("w") ? into + "c" : into) + "\", \"" + id + "\")");
    }

    String[] lines() {
        return lines.toArray(new String[0]);
    }
}
