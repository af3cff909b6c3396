package qob;

import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.zip.CRC32;
import java.util.zip.Deflater;

/**
 * PNG files of RGB pixels, made for speed over size: the page decodes them with the
 * browser's own decoder. No colour-space chunk, so the browser draws the numbers as
 * they are and the page shows exactly the pixels painted.
 */
final class Png {
    private Png() {}

    private static final byte[] SIGNATURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    private static final int RGB = 2;
    private static final int BITS = 8;
    /** Each row stores its difference from the pixel to the left: flat areas shrink to almost nothing. */
    private static final int FILTER_SUB = 1;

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
        ByteBuffer header = ByteBuffer.allocate(13).putInt(width).putInt(height);
        header.put((byte) BITS).put((byte) RGB).put((byte) 0).put((byte) 0).put((byte) 0);
        chunk(out, "IHDR", header.array());
        chunk(out, "IDAT", compressed.toByteArray());
        chunk(out, "IEND", new byte[0]);
        return out.toByteArray();
    }

    private static void chunk(ByteArrayOutputStream out, String type, byte[] data) {
        byte[] name = type.getBytes(StandardCharsets.US_ASCII);
        CRC32 crc = new CRC32();
        crc.update(name);
        crc.update(data);
        out.writeBytes(ByteBuffer.allocate(4).putInt(data.length).array());
        out.writeBytes(name);
        out.writeBytes(data);
        out.writeBytes(ByteBuffer.allocate(4).putInt((int) crc.getValue()).array());
    }
}
