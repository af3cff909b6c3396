/*
 * Passes each Sound operation to the platform back end, with the object's own address tying the
 * calls together.
 */
#include "support/sound.h"

#include "support/error.h"
#include "support/internal/platform.h"
#include "support/strings.h"

using qob::detail::getPlatform;

Sound::Sound(std::string filename) : filename(filename) {
    try {
        getPlatform()->createSound(this, filename);
    } catch (const ErrorException& e) {
        // The back end's answer names its command; the program called Sound.
        std::string reason = e.getMessage();
        const std::string command = "Sound.create: ";
        // "Sound.create: no such file" becomes "Sound: no such file"; a reason without the prefix
        // is kept whole.
        if (startsWith(reason, command)) reason = reason.substr(command.size());
        // An exception leaving the constructor means ~Sound never runs, so deleteSound is not
        // called for this object.
        error("Sound: " + reason);
    }
}

Sound::~Sound() { getPlatform()->deleteSound(this); }

void Sound::play() { getPlatform()->playSound(this); }

void Sound::loop() { getPlatform()->startSound(this); }

void Sound::stop() { getPlatform()->stopSound(this); }
