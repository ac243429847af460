#include "environment/keyboard.h"

#include <QGuiApplication>

namespace {
Keyboard *installed = nullptr;
}

Keyboard &Keyboard::current()
{
    static QtKeyboard real;
    return installed ? *installed : real;
}

void Keyboard::setCurrent(Keyboard *keyboard)
{
    installed = keyboard;
}

Qt::KeyboardModifiers QtKeyboard::modifiers() const
{
    return QGuiApplication::queryKeyboardModifiers();
}
