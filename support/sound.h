/// @file
/// Sound, a sound read from a file and played through the display back end.
#ifndef SUPPORT_SOUND_H
#define SUPPORT_SOUND_H

#include <string>

/// A sound read once from a WAV, AIFF or AU file, to be played as often as
/// wanted. Playing does not wait for the sound to end. Without an audio
/// device, as in a run without a display, a sound plays nothing and says
/// nothing; a file that cannot be played is an error all the same.
/// @code
/// Sound beep("beep.wav");
/// beep.play();     // the program goes on while it plays
/// @endcode
class Sound {
public:
    /// The sound in filename; a relative name is taken from the working
    /// folder. A file that is missing, or not a sound of a known kind,
    /// raises "Sound: cannot read \"beep.wav\": no such file" and the like.
    explicit Sound(std::string filename);
    /// Stops the sound where it plays and forgets it.
    ~Sound();

    // The back end knows the sound by its address.
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Plays the sound once from the start, beside any playing already.
    void play();
    /// Plays the sound over and over until stop.
    void loop();
    /// Stops every playing of the sound.
    void stop();
    /// The file the sound was read from, as given.
    std::string getFilename() const { return filename; }

private:
    std::string filename;
};

#endif
