#pragma once

#include <QAction>
#include <QString>
#include <QTest>
#include <QWidget>

// Finding a window's controls and toolbar actions by their names, as a user finds
// them by their captions. A missing one fails the test where it is asked for.
template <class T = QWidget>
T *Control(QWidget *ventana, const QString &nombre)
{
    T *control = ventana->findChild<T *>(nombre);
    if (!control)
        QTest::qFail(qPrintable(QStringLiteral("No existe el control %1").arg(nombre)), __FILE__,
                     __LINE__);
    return control;
}

inline QAction *Accion(QWidget *ventana, const QString &clave)
{
    return Control<QAction>(ventana, clave);
}
