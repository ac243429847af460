// The keys held down at this moment, as the start-up reset asks for them.
// Code calls Keyboard::current(); tests install a stand-in, since no real
// key can be held on a headless machine.
#pragma once

#include <Qt>

class Keyboard
{
public:
    virtual ~Keyboard() = default;

    // Asked of the system now, not taken from the last input event: at
    // start-up there has been none yet.
    virtual Qt::KeyboardModifiers modifiers() const = 0;

    static Keyboard &current();
    // Installs `keyboard` (not owned); nullptr puts the real one back.
    static void setCurrent(Keyboard *keyboard);
};

class QtKeyboard : public Keyboard
{
public:
    Qt::KeyboardModifiers modifiers() const override;
};
