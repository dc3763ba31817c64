// What the program asks of its sound module (trimbola-sound.so). The module
// is a Qt plugin whose root object implements this interface; the program
// loads it on its sound thread and makes every call there, in this order:
// Open once, then Play, Say, StopSaying and StopAll any number of times,
// then Close once.
// No call may wait for an audio server for long, and none reports anything:
// a sound that cannot be played is simply not heard.
#pragma once

#include "soundlist.h" // platform::TSound

#include <QString>

#include <QtPlugin>

class TSoundModule
{
public:
    virtual ~TSoundModule() = default;

    // Prepares the sounds; false when the module has nothing to play.
    virtual bool Open() = 0;
    // Starts one sound; a sound already playing starts again.
    virtual void Play(platform::TSound sound) = 0;
    // Says a recorded phrase (an id of the phrase list) once the sounds
    // playing now have ended; a phrase being said ends with a short fade
    // first.
    virtual void Say(const QString &phrase) = 0;
    // Ends the phrase being said with a short fade, and one waiting.
    virtual void StopSaying() = 0;
    // Silences every sound and the voice at once.
    virtual void StopAll() = 0;
    // Stops everything and lets go of the audio device.
    virtual void Close() = 0;
};

#define TSoundModule_iid "org.trimbola.SoundModule/1.1"
Q_DECLARE_INTERFACE(TSoundModule, TSoundModule_iid)
