// Compares PNG pictures pixel by pixel, as decoded, so that a picture that
// only compresses differently still counts as the same. Takes pairs of files
// (committed, new); prints each pair that differs, with its first differing
// pixel and how many differ, and exits with status 1 if any does. The back
// end paints the same scene to the same pixels every time, so any difference
// counts.
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

public final class ComparePictures {
    public static void main(String[] args) throws IOException {
        boolean same = true;
        for (int i = 0; i + 1 < args.length; i += 2) {
            String difference = difference(read(args[i]), read(args[i + 1]));
            if (difference != null) {
                System.out.println(args[i + 1] + ": " + difference);
                same = false;
            }
        }
        System.exit(same ? 0 : 1);
    }

    private static BufferedImage read(String name) throws IOException {
        BufferedImage image = ImageIO.read(new File(name));
        if (image == null) throw new IOException("not a picture: " + name);
        return image;
    }

    private static String difference(BufferedImage was, BufferedImage now) {
        if (was.getWidth() != now.getWidth() || was.getHeight() != now.getHeight()) {
            return "is " + now.getWidth() + " by " + now.getHeight() + ", was " + was.getWidth() + " by "
                    + was.getHeight();
        }
        int count = 0;
        String first = null;
        for (int y = 0; y < was.getHeight(); y++) {
            for (int x = 0; x < was.getWidth(); x++) {
                int a = was.getRGB(x, y) & 0xFFFFFF;
                int b = now.getRGB(x, y) & 0xFFFFFF;
                if (a != b) {
                    if (first == null) first = String.format("(%d, %d) is %06X, was %06X", x, y, b, a);
                    count++;
                }
            }
        }
        return first == null ? null : count + " pixels differ, the first at " + first;
    }
}
