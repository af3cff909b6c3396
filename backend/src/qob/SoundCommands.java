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
final class SoundCommands implements Dispatcher.Handler {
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
    // Made with the first sound command: a thread pool's first use costs the start milliseconds.
    private ExecutorService player;

    private final Scene scene;

    private SoundCommands(Scene scene) {
        this.scene = scene;
    }

    static void register(Dispatcher dispatcher, Scene scene) {
        dispatcher.on(new SoundCommands(scene), "Sound.create", "Sound.delete", "Sound.play", "startSound", "stopSound");
    }

    @Override
    public String handle(Command c) {
        String id = c.id(0);
        switch (c.name()) {
            case "Sound.create":
                String name = Bytes.text(c.text(1));
                Sound sound;
                try {
                    sound = read(new File(name));
                } catch (IOException e) {
                    // The program reports the answer as its error; no second report here.
                    return "Sound.create: cannot read \"" + name + "\": " + e.getMessage();
                }
                later(() -> sounds.put(id, sound));
                Scene.SoundListener created = scene.sounds;
                if (created != null) created.created(id, new File(name).toPath().toAbsolutePath());
                return "ok";
            case "Sound.delete":
                if (scene.sounds != null) scene.sounds.deleted(id);
                later(() -> {
                    Sound gone = sounds.remove(id);
                    if (gone != null) stopAll(gone);
                });
                return null;
            case "Sound.play":
                return play(id, 0);
            case "startSound":
                return play(id, Clip.LOOP_CONTINUOUSLY);
            case "stopSound":
                if (scene.sounds != null) scene.sounds.stopped(id);
                later(() -> {
                    Sound playing = sounds.get(id);
                    if (playing != null) stopAll(playing);
                });
                return null;
            default:
                throw Dispatcher.notMine(c);
        }
    }

    static Sound read(File file) throws IOException {
        if (!file.isFile()) throw new IOException("no such file");
        try (AudioInputStream in = AudioSystem.getAudioInputStream(file)) {
            return new Sound(in.getFormat(), in.readAllBytes());
        } catch (UnsupportedAudioFileException e) {
            throw new IOException("not a WAV, AIFF or AU file of a known kind");
        }
    }

    /** Called by the command thread and by the audio thread that reports a finished clip. */
    private synchronized void later(Runnable task) {
        if (player == null) {
            player = Executors.newSingleThreadExecutor(r -> {
                Thread thread = new Thread(r, "qob-sound");
                thread.setDaemon(true);
                return thread;
            });
        }
        player.execute(task);
    }

    private String play(String id, int loops) {
        if (scene.sounds != null) scene.sounds.played(id, loops != 0);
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
