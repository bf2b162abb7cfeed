#pragma once

#include <QIcon>

// The program's icon, drawn once: a stamp with the program's initials.
QIcon IconoPrograma();
