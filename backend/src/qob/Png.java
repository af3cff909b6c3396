package qob;

import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.zip.CRC32;
import java.util.zip.Deflater;

/**
 * PNG files of RGB pixels. The page's are made for speed over size: it decodes them with
 * the browser's own decoder. Files written for the program are smaller, at a fraction of
 * the time of the runtime's general image writer, whose start alone costs a short run
 * more than its drawing. No colour-space chunk, so a viewer draws the numbers as they
 * are and shows exactly the pixels painted.
 */
final class Png {
    private Png() {}

    private static final byte[] SIGNATURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    private static final int RGB = 2;
    private static final int BITS = 8;
    /** Each row stores its difference from the pixel to the left: flat areas shrink to almost nothing. */
    private static final int FILTER_SUB = 1;
    /** Or from the pixel above: vertical edges and gradients shrink so. */
    private static final int FILTER_UP = 2;
    /** Files come within a few percent of the usual encoders' sizes at this level. */
    private static final int FILE_LEVEL = 4;
    /** Compressed bytes per data chunk of a file. */
    private static final int FILE_CHUNK = 1 << 15;
    /** Rows between two signs of progress while a large picture is written. */
    private static final int ROWS_PER_STEP = 64;

    /** {@code pixels} holds {@code width * height} values 0xRRGGBB, row by row. */
    static byte[] encode(int[] pixels, int width, int height) {
        int stride = 1 + 3 * width;
        byte[] raw = new byte[stride * height];
        for (int y = 0, at = 0; y < height; y++) {
            raw[at++] = FILTER_SUB;
            int left = 0;
            for (int x = 0, i = y * width; x < width; x++, i++) {
                int p = pixels[i];
                raw[at++] = (byte) ((p >> 16) - (left >> 16));
                raw[at++] = (byte) ((p >> 8) - (left >> 8));
                raw[at++] = (byte) (p - left);
                left = p;
            }
        }
        Deflater deflater = new Deflater(Deflater.BEST_SPEED);
        deflater.setInput(raw);
        deflater.finish();
        ByteArrayOutputStream compressed = new ByteArrayOutputStream(raw.length / 8 + 64);
        byte[] chunk = new byte[1 << 16];
        while (!deflater.finished()) compressed.write(chunk, 0, deflater.deflate(chunk));
        deflater.end();

        ByteArrayOutputStream out = new ByteArrayOutputStream(compressed.size() + 64);
        out.writeBytes(SIGNATURE);
        byte[] data = compressed.toByteArray();
        try {
            chunk(out, "IHDR", header(width, height), 13);
            chunk(out, "IDAT", data, data.length);
            chunk(out, "IEND", new byte[0], 0);
        } catch (IOException e) {
            throw new UncheckedIOException("a byte array takes every write", e);
        }
        return out.toByteArray();
    }

    /**
     * Writes an opaque picture (its alpha, if any, is left out) to {@code out}, a row at a
     * time, so that a large one needs no second copy of itself. Each row is stored as its
     * difference from the left or from the row above, whichever looks smaller.
     */
    static void write(BufferedImage picture, OutputStream out) throws IOException {
        int width = picture.getWidth();
        int height = picture.getHeight();
        out.write(SIGNATURE);
        chunk(out, "IHDR", header(width, height), 13);
        int bytes = 3 * width;
        int[] pixels = new int[width];
        byte[] row = new byte[bytes];
        byte[] above = new byte[bytes];
        byte[] sub = new byte[1 + bytes];
        byte[] up = new byte[1 + bytes];
        sub[0] = FILTER_SUB;
        up[0] = FILTER_UP;
        byte[] compressed = new byte[FILE_CHUNK];
        int filled = 0;
        Deflater deflater = new Deflater(FILE_LEVEL);
        try {
            for (int y = 0; y < height; y++) {
                if (picture.getType() == BufferedImage.TYPE_INT_RGB) {
                    picture.getRaster().getDataElements(0, y, width, 1, pixels);
                } else {
                    picture.getRGB(0, y, width, 1, pixels, 0, width);
                }
                long subCost = 0;
                long upCost = 0;
                for (int x = 0, i = 0; x < width; x++) {
                    int p = pixels[x];
                    row[i] = (byte) (p >> 16);
                    row[i + 1] = (byte) (p >> 8);
                    row[i + 2] = (byte) p;
                    for (int end = i + 3; i < end; i++) {
                        byte left = i >= 3 ? row[i - 3] : 0;
                        byte s = (byte) (row[i] - left);
                        byte u = (byte) (row[i] - above[i]);
                        sub[i + 1] = s;
                        up[i + 1] = u;
                        subCost += Math.abs(s);
                        upCost += Math.abs(u);
                    }
                }
                deflater.setInput(upCost < subCost ? up : sub);
                while (!deflater.needsInput()) filled = deflate(deflater, compressed, filled, out);
                byte[] done = above;
                above = row;
                row = done;
                if (y % ROWS_PER_STEP == 0) Progress.step();
            }
            deflater.finish();
            while (!deflater.finished()) filled = deflate(deflater, compressed, filled, out);
        } finally {
            deflater.end();
        }
        if (filled > 0) chunk(out, "IDAT", compressed, filled);
        chunk(out, "IEND", new byte[0], 0);
    }

    /** Compresses what it can into {@code compressed} after {@code filled}; a full buffer goes out as a chunk. */
    private static int deflate(Deflater deflater, byte[] compressed, int filled, OutputStream out) throws IOException {
        filled += deflater.deflate(compressed, filled, compressed.length - filled);
        if (filled < compressed.length) return filled;
        chunk(out, "IDAT", compressed, filled);
        return 0;
    }

    private static byte[] header(int width, int height) {
        ByteBuffer header = ByteBuffer.allocate(13).putInt(width).putInt(height);
        header.put((byte) BITS).put((byte) RGB).put((byte) 0).put((byte) 0).put((byte) 0);
        return header.array();
    }

    /** The chunk of the first {@code length} bytes of {@code data}. */
    private static void chunk(OutputStream out, String type, byte[] data, int length) throws IOException {
        byte[] name = type.getBytes(StandardCharsets.US_ASCII);
        CRC32 crc = new CRC32();
        crc.update(name);
        crc.update(data, 0, length);
        out.write(ByteBuffer.allocate(8).putInt(length).put(name).array());
        out.write(data, 0, length);
        out.write(ByteBuffer.allocate(4).putInt((int) crc.getValue()).array());
    }
}
