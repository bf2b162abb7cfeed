#pragma once

#include <QMdiSubWindow>
#include <QWidget>

// Puts a child window at the top left corner of the main window's area.
inline void ColocarEnEsquina(QWidget *ventana)
{
    if (auto *marco = qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        marco->move(0, 0);
}
