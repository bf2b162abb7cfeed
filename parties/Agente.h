#pragma once

#include <QString>

#include <optional>

// One withholding agent of the registry: a notarial registry with its holder and up to
// two associated notaries ("adscriptos"), as the agent editor's boxes hold it.
struct Agente {
    int nro = 0; // registry number, the key; never changes once stored
    QString titular;
    QString cuit;
    QString domicilio;
    std::optional<int> localidad; // GLOC_ID of the chosen locality
    QString codPostal;
    QString telefono;
    QString email;
    QString adscripto1Nombre;
    QString adscripto1Cuit;
    QString adscripto2Nombre;
    QString adscripto2Cuit;

    bool operator==(const Agente &) const = default;
};
