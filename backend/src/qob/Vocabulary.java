package qob;

import static qob.Answer.NONE;
import static qob.Answer.RESULT;
import static qob.Answer.STATUS;
import static qob.Kind.FLAG;
import static qob.Kind.ID;
import static qob.Kind.REAL;
import static qob.Kind.TEXT;

import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/** Every command the program sends, by name. */
final class Vocabulary {
    private Vocabulary() {}

    static final List<Signature> ALL = List.of(
            // Console
            Signature.of("QOBConsole.print", NONE, TEXT),
            Signature.of("QOBConsole.println", NONE),
            Signature.of("QOBConsole.printError", NONE, TEXT),
            Signature.of("QOBConsole.getLine", RESULT),
            Signature.of("QOBConsole.setSize", NONE, REAL, REAL),
            Signature.of("QOBConsole.setFont", NONE, TEXT),
            // How the program ends, just before it does: "0", "1", or "SIGSEGV Segmentation fault".
            Signature.of("QOBConsole.ended", NONE, TEXT),
            // Event script
            Signature.of("EventScript.hasConsoleLines", RESULT),
            // Graphical objects
            Signature.of("GRect.create", NONE, ID, REAL, REAL),
            Signature.of("GRoundRect.create", NONE, ID, REAL, REAL, REAL),
            Signature.of("G3DRect.create", NONE, ID, REAL, REAL, FLAG),
            Signature.of("GOval.create", NONE, ID, REAL, REAL),
            Signature.of("GArc.create", NONE, ID, REAL, REAL, REAL, REAL),
            Signature.of("GArc.setStartAngle", NONE, ID, REAL),
            Signature.of("GArc.setSweepAngle", NONE, ID, REAL),
            Signature.of("GArc.setFrameRectangle", NONE, ID, REAL, REAL, REAL, REAL),
            Signature.of("GLine.create", NONE, ID, REAL, REAL, REAL, REAL),
            Signature.of("GLine.setStartPoint", NONE, ID, REAL, REAL),
            Signature.of("GLine.setEndPoint", NONE, ID, REAL, REAL),
            Signature.of("GLabel.create", NONE, ID, TEXT),
            Signature.of("GLabel.setLabel", NONE, ID, TEXT),
            Signature.of("GLabel.setFont", NONE, ID, TEXT),
            Signature.of("GLabel.getFontAscent", RESULT, ID),
            Signature.of("GLabel.getFontDescent", RESULT, ID),
            Signature.of("GLabel.getGLabelBounds", RESULT, ID),
            Signature.of("GImage.create", RESULT, ID, TEXT),
            Signature.of("GPolygon.create", NONE, ID),
            Signature.of("GPolygon.addVertex", NONE, ID, REAL, REAL),
            Signature.of("GCompound.create", NONE, ID),
            Signature.of("GCompound.add", NONE, ID, ID),
            Signature.of("GCompound.remove", NONE, ID),
            Signature.of("GButton.create", NONE, ID, TEXT),
            Signature.of("GObject.setLocation", NONE, ID, REAL, REAL),
            Signature.of("GObject.setSize", NONE, ID, REAL, REAL),
            Signature.of("GObject.setColor", NONE, ID, TEXT),
            Signature.of("GObject.setFillColor", NONE, ID, TEXT),
            Signature.of("GObject.setFilled", NONE, ID, FLAG),
            // The outline's width in pixels.
            Signature.of("GObject.setLineWidth", NONE, ID, REAL),
            Signature.of("GObject.setVisible", NONE, ID, FLAG),
            Signature.of("GObject.sendToFront", NONE, ID),
            Signature.of("GObject.sendToBack", NONE, ID),
            Signature.of("GObject.sendForward", NONE, ID),
            Signature.of("GObject.sendBackward", NONE, ID),
            Signature.of("GObject.delete", NONE, ID),
            // Windows
            Signature.of("GWindow.create", NONE, ID, REAL, REAL, ID),
            Signature.of("GWindow.delete", NONE, ID),
            Signature.of("GWindow.close", NONE, ID),
            Signature.of("GWindow.requestFocus", NONE, ID),
            Signature.of("GWindow.clear", NONE, ID),
            Signature.of("GWindow.repaint", NONE, ID),
            Signature.of("GWindow.setTitle", NONE, ID, TEXT),
            Signature.of("GWindow.draw", NONE, ID, ID),
            Signature.of("GWindow.setVisible", NONE, ID, FLAG),
            Signature.of("GWindow.getScreenWidth", RESULT),
            Signature.of("GWindow.getScreenHeight", RESULT),
            Signature.of("GWindow.exitGraphics", NONE),
            // The window as a PNG file: window, file name.
            Signature.of("GWindow.saveImage", STATUS, ID, TEXT),
            // Timers
            Signature.of("GTimer.create", NONE, ID, REAL),
            Signature.of("GTimer.startTimer", NONE, ID),
            Signature.of("GTimer.stopTimer", NONE, ID),
            Signature.of("GTimer.deleteTimer", NONE, ID),
            Signature.of("GTimer.pause", STATUS, REAL),
            // Sounds
            Signature.of("Sound.create", STATUS, ID, TEXT),
            Signature.of("Sound.delete", NONE, ID),
            Signature.of("Sound.play", NONE, ID),
            Signature.of("startSound", NONE, ID),
            Signature.of("stopSound", NONE, ID),
            // Events
            Signature.of("GEvent.waitForEvent", RESULT),
            Signature.of("GEvent.getNextEvent", RESULT),
            Signature.of("GEvent.waitForClick", RESULT),
            // File dialog: title, mode, path. Any answer is a path to the program, so a
            // dialog that fails has chosen nothing.
            Signature.of("File.openFileDialog", RESULT, TEXT, TEXT, TEXT).choices(1, "load", "save").onFailure(""));

    static Map<String, Signature> byName() {
        Map<String, Signature> map = new LinkedHashMap<>();
        for (Signature s : ALL) {
            if (map.put(s.name, s) != null) throw new IllegalStateException("twice: " + s.name);
        }
        return map;
    }
}
