#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A screen of a given size for the offscreen platform, which otherwise offers one of 800 by
// 800 pixels. Made before the application object (it names the platform's configuration file),
// kept while the application lives. Under any other platform it changes nothing.
class PantallaPrueba
{
public:
    PantallaPrueba(int ancho, int alto)
    {
        const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
        if (plataforma != "offscreen" || !carpeta_.isValid())
            return;
        const QString ruta = carpeta_.filePath(QStringLiteral("pantalla.json"));
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly))
            return;
        archivo.write(QStringLiteral("{\"screens\": [{\"name\": \"pantalla\", \"x\": 0, \"y\": 0,"
                                     " \"width\": %1, \"height\": %2}]}")
                          .arg(ancho)
                          .arg(alto)
                          .toUtf8());
        archivo.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(ruta));
    }

private:
    QTemporaryDir carpeta_;
};
