/*
 * Prepares and checks an agent typed in its editor. Normalizar trims the texts and moves a lone
 * second assistant into the first slot. Validar then returns the first broken rule, with its
 * message and the field to focus, or nothing.
 */
#include "ValidacionAgente.h"

#include "modUtiles.h"

#include <utility>

namespace ValidacionAgente {

void Normalizar(Agente &agente)
{
    for (QString *texto :
        { &agente.titular, &agente.domicilio, &agente.email, &agente.adscripto1Nombre,
            &agente.adscripto2Nombre, &agente.adscripto1Cuit, &agente.adscripto2Cuit })
        *texto = texto->trimmed();

    // When the first slot is empty and the second holds a name and CUIT, the second moves into the
    // first and is emptied. Afterwards a filled second slot always has a non-empty first one.
    if (agente.adscripto1Nombre.isEmpty() && agente.adscripto1Cuit.isEmpty()) {
        agente.adscripto1Nombre = std::exchange(agente.adscripto2Nombre, QString());
        agente.adscripto1Cuit = std::exchange(agente.adscripto2Cuit, QString());
    }
}

std::optional<Fallo> Validar(const Agente &a)
{
    // One check: whether it fails, its message, and the window field it points the user to.
    struct Regla {
        bool falla;
        const char *mensaje;
        Campo campo;
    };
    // Every check is evaluated up front: they are cheap, and the table then reads in the
    // order the user is asked to mend the window.
    const Regla reglas[] = {
        { a.nro == 0, "Ingrese el Nº de Registro Notarial del titular", Campo::nroRegNotarial },
        { a.titular.isEmpty(), "Ingrese el nombre del titular", Campo::txtTitular },
        { a.cuit.isEmpty(), "Ingrese el CUIT del titular", Campo::txtCUIT },
        { !modUtiles::ValidarCUIT(a.cuit), "El CUIT del titular no es válido", Campo::txtCUIT },
        { a.domicilio.isEmpty(), "Ingrese el domicilio del titular", Campo::txtDomicilio },
        { !a.localidad, "Ingrese la localidad del titular", Campo::cboLocalidad },
        { a.codPostal.isEmpty(), "Ingrese el codigo postal del titular", Campo::txtCodPostal },
        { !a.adscripto1Nombre.isEmpty() && a.adscripto1Cuit.isEmpty(),
            "Ingrese el cuit del primer adscripto", Campo::txtAdscripto1_cuit },
        { !a.adscripto1Cuit.isEmpty() && a.adscripto1Nombre.isEmpty(),
            "Ingrese el nombre del primer adscripto", Campo::txtAdscripto1_nombre },
        { !a.adscripto1Nombre.isEmpty() && !modUtiles::ValidarCUIT(a.adscripto1Cuit),
            "El CUIT del primer adscripto no es válido", Campo::txtAdscripto1_cuit },
        { a.adscripto1Cuit == a.cuit,
            "El CUIT del primer adscripto no puede ser el mismo que el CUIT del titular",
            Campo::txtAdscripto1_cuit },
        { !a.adscripto2Nombre.isEmpty() && a.adscripto2Cuit.isEmpty(),
            "Ingrese el cuit del segundo adscripto", Campo::txtAdscripto2_cuit },
        { !a.adscripto2Cuit.isEmpty() && a.adscripto2Nombre.isEmpty(),
            "Ingrese el nombre del segundo adscripto", Campo::txtAdscripto2_nombre },
        { !a.adscripto2Nombre.isEmpty() && !modUtiles::ValidarCUIT(a.adscripto2Cuit),
            "El CUIT del segundo adscripto no es válido", Campo::txtAdscripto2_cuit },
        { a.adscripto2Cuit == a.cuit,
            "El CUIT del segundo adscripto no puede ser el mismo que el CUIT del titular",
            Campo::txtAdscripto2_cuit },
        { !a.adscripto2Cuit.isEmpty() && a.adscripto2Cuit == a.adscripto1Cuit,
            "Los CUITs de los adscriptos no pueden ser iguales", Campo::txtAdscripto2_cuit },
    };
    // The first failing rule in table order is returned. An empty holder's CUIT therefore gets
    // "Ingrese el CUIT del titular" rather than the invalid-CUIT message. The UTF-8 conversion
    // keeps the accented letters and "º".
    for (const Regla &regla : reglas) {
        if (regla.falla)
            return Fallo { QString::fromUtf8(regla.mensaje), regla.campo };
    }
    // No rule failed. An agent with no assistants passes, since each assistant rule needs a
    // non-empty assistant name or CUIT, and the holder's CUIT is already known to be non-empty.
    return std::nullopt;
}

} // namespace ValidacionAgente
