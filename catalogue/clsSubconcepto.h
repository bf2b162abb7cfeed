#pragma once

#include "Propiedad.h"
#include "clsConceptoSellos.h"
#include "colRoles.h"

#include <QDate>
#include <QString>

#include <memory>

// One subconcept of the stamp-tax catalogue in memory: what an operation of it needs and
// how its tax is computed, with the roles its parties can take. Setting the identifier
// loads those roles from the database; nothing else here touches the database.
class clsSubconcepto
{
public:
    // Never empty: without a collection of its own the record starts a new one.
    std::shared_ptr<colRoles> Roles();
    void setRoles(std::shared_ptr<colRoles> roles) { m_Roles = std::move(roles); }

    PROPIEDAD(bool, PermitirCUIT_EnTramite, false)
    PROPIEDAD(bool, RequiereHipoteca, false)

public:
    // Law number times 1000 plus the code within the law.
    qint32 IdSubconcepto() const { return m_IdSubconcepto; }
    // Stores the identifier and loads its roles, ordered by description, and whether the
    // subconcept is unipersonal. A database that cannot be read, or a role that cannot,
    // stops the load: the roles read so far stay, and the result is false with the reason
    // in *error.
    [[nodiscard]] bool setIdSubconcepto(qint32 id, QString *error = nullptr);

    PROPIEDAD(QString, Descripcion, QString())
    PROPIEDAD(QString, LeyVigencia, QString())
    PROPIEDAD(QDate, FechaVigencia, QDate())
    PROPIEDAD(QString, TipoCalculo, QString())

public:
    // The minimum tax in modules, -1 when there is none. It is kept in 16 bits: a value
    // outside -32768..32767 is refused (false) and the old one stays.
    qint32 ModulosMinimo() const { return m_ModulosMinimo; }
    [[nodiscard]] bool setModulosMinimo(qint32 modulos);

    PROPIEDAD(bool, RequiereBaseImponible, false)
    PROPIEDAD(bool, RequiereMoneda, false)
    PROPIEDAD(qint32, IdTipoCalculoBI, 0)
    PROPIEDAD(bool, RequiereTasacionJudicial, false)
    PROPIEDAD(double, PorcentajeTasacionJudicial, 0)
    PROPIEDAD(bool, RequiereValuacionFiscal, false)
    PROPIEDAD(QString, NombreValuacionFiscal, QString())
    PROPIEDAD(double, PorcentajeValuacionFiscal, 0)
    PROPIEDAD(bool, RequiereHectareas, false)
    PROPIEDAD(bool, RequiereTipoRetribucion, false)
    PROPIEDAD(bool, RequiereValorContractual, false)
    PROPIEDAD(bool, UTiempoVContractual, false)
    PROPIEDAD(QString, NombreValorContractual, QString())
    PROPIEDAD(double, PorcentajeValorContractual, 0)
    PROPIEDAD(double, PeriodoBI, 0)
    PROPIEDAD(bool, RequiereDuracion, false)
    PROPIEDAD(bool, DuracionDefault, false)
    PROPIEDAD(double, PlazoDuracionDefault, 0)
    PROPIEDAD(bool, DuracionCotaSuperior, false)
    PROPIEDAD(double, DuracionCotaSuperior_Valor, 0)
    PROPIEDAD(bool, PermiteDuracion2, false)
    PROPIEDAD(bool, EjecucionSucesiva, false)
    PROPIEDAD(bool, PermiteProrroga, false)
    PROPIEDAD(bool, ProrrogaDefault, false)
    PROPIEDAD(double, PlazoProrrogaDefault, 0)
    PROPIEDAD(bool, ProrrogaCotaSuperior, false)
    PROPIEDAD(double, ProrrogaCotaSuperior_Valor, 0)
    PROPIEDAD(bool, PeriodosSucesivos, false)
    PROPIEDAD(bool, FondoReparo, false)
    PROPIEDAD(double, FondoReparo_Porc, 0)
    PROPIEDAD(QString, FondoReparo_Nombre, QString())
    PROPIEDAD(QString, FondoReparo_ModoDef, QString())
    PROPIEDAD(bool, GarantiaCumplimiento, false)
    PROPIEDAD(QString, GarantiaCumplimiento_ModoDef, QString())
    PROPIEDAD(double, GarantiaCumplimiento_Porc, 0)
    PROPIEDAD(qint32, GarantiaCumplimiento_suma, 0)
    PROPIEDAD(bool, ObligAccesoria, false)
    PROPIEDAD(QString, ObligAccesoria_ModoDef, QString())
    PROPIEDAD(double, ObligAccesoria_Porc, 0)
    PROPIEDAD(qint32, ObligAccesoria_suma, 0)

public:
    // Exactly one of the roles takes part in the tax; set by the roles load only.
    bool Unipersonal() const { return m_Unipersonal; }

    PROPIEDAD(bool, Exencion, false)
    PROPIEDAD(double, ExencionPorc, 0)
    PROPIEDAD(QString, Observaciones, QString())
    PROPIEDAD(bool, PermitePagoACuenta, false)
    PROPIEDAD(double, PorcentajePagoACuenta, 0)
    PROPIEDAD(bool, PermiteCargaRapida, false)
    PROPIEDAD(double, MontoCargaRapida, 0)
    PROPIEDAD(bool, PermiteSelladoMultiple, false)
    PROPIEDAD(double, MontoSelladoMultiple, 0)
    PROPIEDAD(QString, SelMult_Denom, QString())

    // The concept the subconcept belongs to; none until someone sets it.
    std::shared_ptr<clsConceptoSellos> concepto() const { return m_concepto; }
    void setConcepto(std::shared_ptr<clsConceptoSellos> concepto)
    {
        m_concepto = std::move(concepto);
    }

private:
    std::shared_ptr<clsConceptoSellos> m_concepto;
    std::shared_ptr<colRoles> m_Roles = std::make_shared<colRoles>();
    qint32 m_IdSubconcepto = 0;
    qint16 m_ModulosMinimo = -1;
    bool m_Unipersonal = false;
};
