package qob;

import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.util.List;
import java.util.Random;
import javax.imageio.ImageIO;

/** The web page's pieces that need no browser: its pictures, its host names, how it opens a browser. */
public final class WebTest {
    private WebTest() {}

    public static void main(String[] args) throws Exception {
        Check check = new Check();

        // Odd sizes, one pixel, a row; noise and flat areas, where the row filter does its work.
        int[][] sizes = {{1, 1}, {7, 3}, {300, 1}, {1, 200}, {257, 129}};
        for (int[] size : sizes) {
            check.test("a PNG of " + size[0] + "x" + size[1] + " reads back as the same pixels", () -> {
                int w = size[0];
                int h = size[1];
                int[] pixels = new int[w * h];
                Random random = new Random(w * 31L + h);
                for (int i = 0; i < pixels.length; i++) {
                    pixels[i] = i % 5 == 0 ? 0xFFFFFF : random.nextInt() & 0xFFFFFF;
                }
                BufferedImage read = ImageIO.read(new ByteArrayInputStream(Png.encode(pixels, w, h)));
                Check.equal(w, read.getWidth(), "width");
                Check.equal(h, read.getHeight(), "height");
                for (int i = 0; i < pixels.length; i++) {
                    Check.equal(pixels[i], read.getRGB(i % w, i / w) & 0xFFFFFF, "pixel " + i);
                }
            });
        }

        Object[][] hosts = {
            {"127.0.0.1:8080", true}, {"127.0.0.1", true}, {"LOCALHOST:1", true}, {"[::1]:8080", true},
            {"[::1]", true}, {"attacker.example", false}, {"127.0.0.1.attacker.example:80", false},
            {"evil127.0.0.1", false}, {"localhost:", false}, {"localhost:80x", false}, {"127.0.0.2:80", false},
            {"", false},
        };
        for (Object[] row : hosts) {
            check.test("the Host \"" + row[0] + "\"", () ->
                    Check.equal(row[1], WebDisplay.loopbackHost((String) row[0]), "taken as loopback"));
        }

        String url = "http://127.0.0.1:1/?token=t";
        Object[][] browsers = {
            {"firefox", false, false, List.of("firefox", url)},
            {"open-here --new %s", false, false, List.of("open-here", "--new", url)},
            {":w3m:lynx", false, false, List.of("w3m", url)},
            {null, true, true, List.of("xdg-open", url)},
            {null, true, false, null},
            {null, false, true, null},
            {"", false, false, null},
        };
        for (Object[] row : browsers) {
            check.test("BROWSER " + row[0] + ", desktop " + row[1] + ", xdg-open " + row[2], () ->
                    Check.equal(row[3], Browser.command((String) row[0], url, (Boolean) row[1], (Boolean) row[2]),
                            "command"));
        }

        System.exit(check.finish());
    }
}
