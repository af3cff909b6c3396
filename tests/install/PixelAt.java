// Prints the colour of one pixel of a PNG file as RRGGBB.
import java.io.File;
import javax.imageio.ImageIO;

public final class PixelAt {
    public static void main(String[] args) throws Exception {
        int rgb = ImageIO.read(new File(args[0])).getRGB(Integer.parseInt(args[1]), Integer.parseInt(args[2]));
        System.out.printf("%06X%n", rgb & 0xFFFFFF);
    }
}
