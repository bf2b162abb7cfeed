#pragma once

#include <QString>

#include <optional>

// A party of a deed row (SEL_TB_UXA_INS_PARTES) as the party editor reads and writes it. An
// empty text or an empty optional stands for a null column.
struct Parte {
    QString sedjNro;
    qint32 seddId = 0;
    qint32 spinId = 0;
    QString gtdcId; // the document type's code, written without leading zeros
    QString nroDoc;
    std::optional<qint64> cuit;
    bool cuitEnTramite = false;
    QString rsocial;
    std::optional<double> porcExento;
    QString obs;
    std::optional<int> gtsoId;
    QString domicilio;
    QString codPostal;
    std::optional<int> glocId;
    std::optional<int> gproId;
    QString nacionalidad; // "A" Argentine, "E" foreign
    QString cpaiCodigo;
};
