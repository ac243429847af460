// The keys held down at this moment, as the start-up reset asks for them.
// Code calls Keyboard::current(); tests install a stand-in, since no real
// key can be held on a headless machine.
#pragma once

#include "support/seam.h"

#include <Qt>

class Keyboard : public Seam<Keyboard>
{
public:
    virtual ~Keyboard() = default;

    // Asked of the system now, not taken from the last input event: at
    // start-up there has been none yet.
    virtual Qt::KeyboardModifiers modifiers() const = 0;
};

template<>
Keyboard &Seam<Keyboard>::real();

class QtKeyboard : public Keyboard
{
public:
    Qt::KeyboardModifiers modifiers() const override;
};
