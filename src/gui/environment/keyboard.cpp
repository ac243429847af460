/*
 * Gives the seam one QtKeyboard, made on first use, which asks the system for the held modifiers.
 */
#include "environment/keyboard.h"

#include <QGuiApplication>

template<>
Keyboard &Seam<Keyboard>::real()
{
    static QtKeyboard real;
    return real;
}

Qt::KeyboardModifiers QtKeyboard::modifiers() const
{
    return QGuiApplication::queryKeyboardModifiers();
}
