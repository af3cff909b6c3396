package qob;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.LineEvent;
import javax.sound.sampled.UnsupportedAudioFileException;

/**
 * Sounds read whole from WAV, AIFF or AU files. "Sound.play" plays a
 * sound once, "startSound" plays it over and over until "stopSound". Playing happens
 * on a thread of its own; without an audio device nothing is heard and nothing said.
 */
final class SoundCommands {
    private static final class Sound {
        final AudioFormat format;
        final byte[] samples;
        final List<Clip> playing = new ArrayList<>();

        Sound(AudioFormat format, byte[] samples) {
            this.format = format;
            this.samples = samples;
        }
    }

    // The player thread's own, apart from the map, which the command thread fills.
    private final Map<String, Sound> sounds = new HashMap<>();
    private final ExecutorService player = Executors.newSingleThreadExecutor(r -> {
        Thread thread = new Thread(r, "qob-sound");
        thread.setDaemon(true);
        return thread;
    });

    private SoundCommands() {}

    static void register(Dispatcher dispatcher) {
        SoundCommands s = new SoundCommands();
        dispatcher.on("Sound.create", c -> {
            String name = Bytes.text(c.text(1));
            Sound sound;
            try {
                sound = read(new File(name));
            } catch (IOException e) {
                // The program reports the answer as its error; no second report here.
                return "Sound.create: cannot read \"" + name + "\": " + e.getMessage();
            }
            s.later(() -> s.sounds.put(c.id(0), sound));
            return "ok";
        });
        dispatcher.on("Sound.delete", c -> {
            s.later(() -> {
                Sound sound = s.sounds.remove(c.id(0));
                if (sound != null) stopAll(sound);
            });
            return null;
        });
        dispatcher.on("Sound.play", c -> s.play(c.id(0), 0));
        dispatcher.on("startSound", c -> s.play(c.id(0), Clip.LOOP_CONTINUOUSLY));
        dispatcher.on("stopSound", c -> {
            s.later(() -> {
                Sound sound = s.sounds.get(c.id(0));
                if (sound != null) stopAll(sound);
            });
            return null;
        });
    }

    static Sound read(File file) throws IOException {
        if (!file.isFile()) throw new IOException("no such file");
        try (AudioInputStream in = AudioSystem.getAudioInputStream(file)) {
            return new Sound(in.getFormat(), in.readAllBytes());
        } catch (UnsupportedAudioFileException e) {
            throw new IOException("not a WAV, AIFF or AU file of a known kind");
        }
    }

    private void later(Runnable task) {
        player.execute(task);
    }

    private String play(String id, int loops) {
        later(() -> {
            Sound sound = sounds.get(id);
            if (sound == null) return;
            try {
                Clip clip = AudioSystem.getClip();
                clip.open(sound.format, sound.samples, 0, sound.samples.length);
                clip.addLineListener(e -> {
                    if (e.getType() == LineEvent.Type.STOP) later(() -> {
                        sound.playing.remove(clip);
                        clip.close();
                    });
                });
                sound.playing.add(clip);
                if (loops != 0) clip.loop(loops);
                else clip.start();
            } catch (Exception | LinkageError e) {
                // No audio device, or none that takes this format: silence.
            }
        });
        return null;
    }

    private static void stopAll(Sound sound) {
        for (Clip clip : new ArrayList<>(sound.playing)) clip.stop();
    }
}
