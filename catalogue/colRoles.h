#pragma once

#include "clsRol.h"

#include <QList>
#include <QString>

#include <memory>

// The roles of one subconcept, in the order in which they were added, each one
// optionally under a text key. Positions count from 1. A position or key that is not
// there gives no role (nullptr, or false for Remove); a key already present refuses
// the new role.
class colRoles
{
public:
    using Elemento = std::shared_ptr<clsRol>;

    Elemento Add(const QString &Descripcion, qint32 IdRol, bool vRequerido, bool vParicipaImpuesto,
        bool vCargaOblig_SM, const QString &vSSUBAtributo, const QString &vSSUBAtributoValor,
        const QString &vSSUBAtributoTabla, bool vPermiteCuitEnTRamite,
        const QString &sKey = QString());

    // The first role whose description is exactly this text, letter case included.
    Elemento FindItem(const QString &vDescripcion) const;

    Elemento Item(qint32 posicion) const;
    Elemento Item(const QString &clave) const;

    qint32 Count() const { return static_cast<qint32>(elementos.size()); }

    bool Remove(qint32 posicion);
    bool Remove(const QString &clave);

    // Walking the roles in order: for (const auto &rol : roles).
    class Iterador
    {
    public:
        explicit Iterador(QList<std::pair<QString, Elemento>>::const_iterator i)
            : it(i)
        {
        }
        const Elemento &operator*() const { return it->second; }
        Iterador &operator++()
        {
            ++it;
            return *this;
        }
        bool operator==(const Iterador &otro) const = default;

    private:
        QList<std::pair<QString, Elemento>>::const_iterator it;
    };
    Iterador begin() const { return Iterador(elementos.cbegin()); }
    Iterador end() const { return Iterador(elementos.cend()); }

private:
    qsizetype indiceDeClave(const QString &clave) const;

    // Each role with its key; an empty key means the role has none.
    QList<std::pair<QString, Elemento>> elementos;
};
