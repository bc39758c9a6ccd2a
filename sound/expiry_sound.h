#pragma once
// The sound that marks a clock running out. Nothing is ever reported back: a sound
// that cannot be played is simply not heard.

namespace sound {

enum class Mode {
    Background,  // returns at once; silent when the sound cannot be played
    Waiting,     // returns when the sound has ended; the desktop's default sound when it cannot be played
};

class ExpirySound {
public:
    virtual ~ExpirySound() = default;
    virtual void play(Mode mode) = 0;
};

// For tests that must make no noise, and for machines without sound.
class SilentSound : public ExpirySound {
public:
    void play(Mode) override {}
};

}  // namespace sound
