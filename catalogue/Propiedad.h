#pragma once

// A plain property of a record: a field with its getter Nombre() and its setter
// setNombre(), which stores the value without checks. The records of the catalogue
// carry dozens of these; declaring each in one line keeps their lists readable in
// the order the forms and loaders use them. Leaves the access at public.
// clang-format off
#define PROPIEDAD(Tipo, Nombre, inicial)                                                           \
public:                                                                                            \
    Tipo Nombre() const { return m_##Nombre; }                                                     \
    void set##Nombre(const Tipo &valor) { m_##Nombre = valor; }                                    \
                                                                                                   \
private:                                                                                           \
    Tipo m_##Nombre = inicial;                                                                     \
                                                                                                   \
public:
// clang-format on
