#pragma once

#include "Agente.h"

#include <QString>

#include <optional>

// The checks an agent passes before it is saved, apart from the window so that they can
// be tried on plain values.
namespace ValidacionAgente {

// The editor's controls that a failed check sends the user back to.
enum class Campo {
    nroRegNotarial,
    txtTitular,
    txtCUIT,
    txtDomicilio,
    cboLocalidad,
    txtCodPostal,
    txtAdscripto1_nombre,
    txtAdscripto1_cuit,
    txtAdscripto2_nombre,
    txtAdscripto2_cuit,
};

struct Fallo {
    QString mensaje;
    Campo campo;
};

// Trims the free texts (not the holder's CUIT, postal code or telephone, kept as typed)
// and, when the first adscripto is left empty, moves the second one into its place.
void Normalizar(Agente &agente);

// The first check that the agent fails, in the order the user reads the window; nothing
// when it may be saved. Expects an agent already normalised.
std::optional<Fallo> Validar(const Agente &agente);

} // namespace ValidacionAgente
