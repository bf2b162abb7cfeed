#pragma once

#include <QString>

// The check digit that closes the barcode of a deposit slip. (The value of one module of a
// law, also of this module, lives with start-up: Arranque.h.)
namespace modComunes {

// The digits weighted 3, 1, 7, 9, 3, 1, ... from the right-hand end and added; -1 when the
// text holds a character that is not a decimal digit. An empty text sums to 0.
qint16 SumaPonderadaCodigoBarras(const QString &texto);

// The complement to ten of the weighted sum's last digit, 0 to 9; 11 for a text with a
// non-digit.
qint16 DigitoVerificador(const QString &texto);

} // namespace modComunes
