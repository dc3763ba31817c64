// What the program asks of its sound module (trimbola-sound.so). The module
// is a Qt plugin whose root object implements this interface; the program
// loads it on its sound thread and makes every call there, in this order:
// Open once, then Play and StopAll any number of times, then Close once.
// No call may wait for an audio server for long, and none reports anything:
// a sound that cannot be played is simply not heard.
#pragma once

#include "sound.h"

#include <QtPlugin>

class TSoundModule
{
public:
    virtual ~TSoundModule() = default;

    // Prepares the sounds; false when the module has nothing to play.
    virtual bool Open() = 0;
    // Starts one sound; a sound already playing starts again.
    virtual void Play(platform::TSound sound) = 0;
    // Silences every sound at once.
    virtual void StopAll() = 0;
    // Stops everything and lets go of the audio device.
    virtual void Close() = 0;
};

#define TSoundModule_iid "org.trimbola.SoundModule/1.0"
Q_DECLARE_INTERFACE(TSoundModule, TSoundModule_iid)
