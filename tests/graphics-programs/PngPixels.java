// Decodes PNG files for the graphics tests, which have no image library of
// their own. For each file named on the command line it prints a line
// "width height" and then one line per row of pixels, each pixel as six
// hexadecimal digits RRGGBB.
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

public final class PngPixels {
    public static void main(String[] args) throws IOException {
        StringBuilder out = new StringBuilder();
        for (String name : args) {
            BufferedImage image = ImageIO.read(new File(name));
            if (image == null) throw new IOException("not an image: " + name);
            out.append(image.getWidth()).append(' ').append(image.getHeight()).append('\n');
            for (int y = 0; y < image.getHeight(); y++) {
                for (int x = 0; x < image.getWidth(); x++) {
                    out.append(String.format("%06X", image.getRGB(x, y) & 0xFFFFFF));
                }
                out.append('\n');
            }
        }
        System.out.print(out);
    }
}
