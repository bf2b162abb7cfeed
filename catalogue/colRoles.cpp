/*
 * Keeps the roles as key/role pairs in one list that is searched linearly. Add builds the clsRol
 * from its arguments and appends it, and every lookup or removal by key goes through
 * indiceDeClave().
 */
#include "colRoles.h"

colRoles::Elemento colRoles::Add(const QString &Descripcion, qint32 IdRol, bool vRequerido,
    bool vParicipaImpuesto, bool vCargaOblig_SM, const QString &vSSUBAtributo,
    const QString &vSSUBAtributoValor, const QString &vSSUBAtributoTabla,
    bool vPermiteCuitEnTRamite, const QString &sKey)
{
    // An empty key never collides, so any number of keyless roles can be added; a taken key adds
    // nothing and returns nullptr.
    if (!sKey.isEmpty() && indiceDeClave(sKey) >= 0)
        return nullptr;

    auto rol = std::make_shared<clsRol>();
    rol->setDescripcion(Descripcion);
    rol->setIdRol(IdRol);
    rol->setRequerido(vRequerido);
    rol->setParicipaImpuesto(vParicipaImpuesto);
    rol->setCargaOblig_SM(vCargaOblig_SM);
    rol->setSSUBAtributo(vSSUBAtributo);
    rol->setSSUBAtributo_valor(vSSUBAtributoValor);
    rol->setSSUBAtributo_tabla(vSSUBAtributoTabla);
    rol->setPermite_CuitEnTramite(vPermiteCuitEnTRamite);
    elementos.append({ sKey, rol });
    return rol;
}

colRoles::Elemento colRoles::FindItem(const QString &vDescripcion) const
{
    for (const auto &[clave, rol] : elementos) {
        if (rol->Descripcion().compare(vDescripcion, Qt::CaseSensitive) == 0)
            return rol;
    }
    return nullptr;
}

colRoles::Elemento colRoles::Item(qint32 posicion) const
{
    // Example: with three roles, Item(1) is the first, and Item(0) or Item(4) gives nullptr.
    if (posicion < 1 || posicion > elementos.size())
        return nullptr;
    return elementos.at(posicion - 1).second;
}

colRoles::Elemento colRoles::Item(const QString &clave) const
{
    const qsizetype i = indiceDeClave(clave);
    return i < 0 ? nullptr : elementos.at(i).second;
}

bool colRoles::Remove(qint32 posicion)
{
    if (posicion < 1 || posicion > elementos.size())
        return false;
    // Later roles move down one position, so positions read before the removal no longer match.
    elementos.removeAt(posicion - 1);
    return true;
}

bool colRoles::Remove(const QString &clave)
{
    const qsizetype i = indiceDeClave(clave);
    if (i < 0)
        return false;
    elementos.removeAt(i);
    return true;
}

qsizetype colRoles::indiceDeClave(const QString &clave) const
{
    // Keyless roles are never found by key, so Item and Remove with an empty key always miss.
    if (clave.isEmpty())
        return -1;
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        if (elementos.at(i).first == clave)
            return i;
    }
    return -1;
}
