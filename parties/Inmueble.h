#pragma once

#include <QMap>
#include <QString>

#include <optional>

// A real-estate item of a deed row (SEL_TB_UXA_INS_INMUEBLES) as its editor reads and writes
// it. `textos` holds the free texts by column name (observations, location and cadastral
// data, the locality and province names); an empty or missing text stands for null.
struct Inmueble {
    QString sedjNro;
    qint32 seddId = 0;
    qint32 seiiId = 0;
    QString partida;
    double valFiscal = 0;
    std::optional<int> gtubId;
    QMap<QString, QString> textos;
};
