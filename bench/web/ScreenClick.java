import java.awt.Color;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.image.BufferedImage;
import java.util.Arrays;

/**
 * On an X screen: finds the blue square of click-answer, clicks it COUNT times and
 * prints, for each click, the milliseconds until the screen shows the answer.
 */
public final class ScreenClick {
    public static void main(String[] args) throws Exception {
        int count = Integer.parseInt(args[0]);
        Robot robot = new Robot();
        Rectangle screen = new Rectangle(0, 0, 1280, 1024);
        BufferedImage shot = robot.createScreenCapture(screen);
        int sx = 0, sy = 0, n = 0;
        for (int y = 0; y < shot.getHeight(); y++) {
            for (int x = 0; x < shot.getWidth(); x++) {
                if ((shot.getRGB(x, y) & 0xFFFFFF) == 0x0000FF) {
                    sx += x;
                    sy += y;
                    n++;
                }
            }
        }
        if (n == 0) throw new IllegalStateException("no blue square on the screen");
        int x = sx / n, y = sy / n;
        robot.mouseMove(x, y);
        double[] ms = new double[count];
        for (int i = 0; i < count; i++) {
            Color before = robot.getPixelColor(x, y);
            long start = System.nanoTime();
            robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
            robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
            while (robot.getPixelColor(x, y).equals(before)) {
                if (System.nanoTime() - start > 5_000_000_000L) throw new IllegalStateException("no answer");
            }
            ms[i] = (System.nanoTime() - start) / 1e6;
            Thread.sleep(100);
        }
        Arrays.sort(ms);
        System.out.println(ms[count / 2]);
    }
}
