package qob;

import java.awt.Graphics2D;
import java.awt.geom.AffineTransform;
import java.awt.geom.Rectangle2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/** An image read from a file, drawn from its location at its size. */
final class Picture extends Item {
    private final BufferedImage image;
    double width;
    double height;

    private Picture(String id, BufferedImage image) {
        super(id);
        this.image = image;
        width = image.getWidth();
        height = image.getHeight();
    }

    /** Reads the file, relative to the program's folder; the message says why it cannot. */
    static Picture read(String id, String wireFileName) throws IOException {
        String name = Bytes.text(wireFileName);
        File file = new File(name);
        String cannot = "cannot read \"" + name + "\": ";
        if (!file.isFile()) throw new IOException(cannot + "no such file");
        BufferedImage image;
        try {
            image = ImageIO.read(file);
        } catch (IOException e) {
            throw new IOException(cannot + e.getMessage(), e);
        }
        if (image == null) throw new IOException(cannot + "not an image in a known format");
        return new Picture(id, image);
    }

    @Override
    String kind() {
        return "GImage";
    }

    @Override
    void setSize(double width, double height) {
        this.width = width;
        this.height = height;
    }

    @Override
    Rectangle2D extent() {
        return around(x, y, width, height);
    }

    @Override
    void paint(Graphics2D g) {
        if (!(width > 0 && height > 0)) return;
        AffineTransform at = AffineTransform.getTranslateInstance(x, y);
        at.scale(width / image.getWidth(), height / image.getHeight());
        g.drawImage(image, at, null);
    }
}
