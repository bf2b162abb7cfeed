/*
 * Answers regional-settings items by number from the installed source: the system locale by
 * default, or a FuenteFija for as long as it lives. Every member goes through LocaleInfo, which
 * takes the raw text from FuenteActual and trims it with QuitarNulos, so nothing is cached and a
 * changed setting shows up on the next call. ItemDeLocale maps item numbers to QLocale queries.
 * The date-order items pass through numeroDeOrden and then Orden to become a letter order such as
 * "DMY".
 */
#include "clsLocaleInfo.h"

namespace {

// The order of day, month and year in a date pattern, as the item's number: 0 month
// first, 1 day first, 2 year first.
QString numeroDeOrden(const QString &patron)
{
    // Compares the first positions of the letters, where -1 means absent. "dd/MM/yyyy" gives 1,
    // "yyyy-MM-dd" gives 2 and "M/d/yy" gives 0. A pattern with none of the letters gives 1.
    const qsizetype d = patron.indexOf(QLatin1Char('d'));
    const qsizetype m = patron.indexOf(QLatin1Char('M'));
    const qsizetype y = patron.indexOf(QLatin1Char('y'));
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return QStringLiteral("2");
    if (m >= 0 && (d < 0 || m < d))
        return QStringLiteral("0");
    return QStringLiteral("1");
}

class FuenteSistema : public clsLocaleInfo::Fuente
{
public:
    // QLocale::system() is asked again on each call, so settings changed while the program runs
    // are picked up.
    QString Item(qint32 item) const override
    {
        return clsLocaleInfo::ItemDeLocale(QLocale::system(), item);
    }
    qint32 Identificador() const override
    {
        const QLocale sistema = QLocale::system();
        // Packs the language into the upper 16 bits and the territory into the lower ones.
        return (qint32(sistema.language()) << 16) | qint32(sistema.territory());
    }
};

// The source used whenever none is installed.
const FuenteSistema fuenteSistema;
// Not owned. InstalarFuente sets it and FuenteActual reads it.
const clsLocaleInfo::Fuente *fuenteInstalada = nullptr;

} // namespace

QString clsLocaleInfo::ItemDeLocale(const QLocale &locale, qint32 item)
{
    switch (item) {
    case LOCALE_SLANGUAGE:
        return QLocale::languageToString(locale.language());
    case LOCALE_SNATIVELANGNAME:
        return locale.nativeLanguageName();
    case LOCALE_SCOUNTRY:
        return QLocale::territoryToString(locale.territory());
    case LOCALE_SNATIVECTRYNAME:
        return locale.nativeTerritoryName();
    case LOCALE_SDECIMAL:
        return locale.decimalPoint();
    case LOCALE_STHOUSAND:
        return locale.groupSeparator();
    case LOCALE_SSHORTDATE:
        return locale.dateFormat(QLocale::ShortFormat);
    case LOCALE_SLONGDATE:
        return locale.dateFormat(QLocale::LongFormat);
    case LOCALE_IDATE:
        return numeroDeOrden(locale.dateFormat(QLocale::ShortFormat));
    case LOCALE_ILDATE:
        return numeroDeOrden(locale.dateFormat(QLocale::LongFormat));
    default:
        // Any item number not listed here, including LocaleInfo's default 0, gives an empty text.
        return QString();
    }
}

clsLocaleInfo::FuenteFija::FuenteFija(const QLocale &locale)
    : locale_(locale)
    , anterior_(fuenteInstalada)
{
    InstalarFuente(this);
}

// Over the C locale only the two separators are replaced; every other item comes from the C
// locale.
clsLocaleInfo::FuenteFija::FuenteFija(const QString &miles, const QString &decimal)
    : locale_(QLocale::c())
    , separadoresPropios_(true)
    , miles_(miles)
    , decimal_(decimal)
    , anterior_(fuenteInstalada)
{
    InstalarFuente(this);
}

clsLocaleInfo::FuenteFija::~FuenteFija()
{
    InstalarFuente(anterior_);
}

QString clsLocaleInfo::FuenteFija::Item(qint32 item) const
{
    // The explicitly given separators win, even when they are empty.
    if (separadoresPropios_ && item == LOCALE_STHOUSAND)
        return miles_;
    if (separadoresPropios_ && item == LOCALE_SDECIMAL)
        return decimal_;
    return ItemDeLocale(locale_, item);
}

qint32 clsLocaleInfo::FuenteFija::Identificador() const
{
    return (qint32(locale_.language()) << 16) | qint32(locale_.territory());
}

void clsLocaleInfo::InstalarFuente(const Fuente *fuente)
{
    fuenteInstalada = fuente;
}

const clsLocaleInfo::Fuente *clsLocaleInfo::FuenteActual()
{
    return fuenteInstalada ? fuenteInstalada : &fuenteSistema;
}

clsLocaleInfo::clsLocaleInfo()
{
    // Stores the current source's identifier in lcid_ once, when the object is built.
    GetLCID();
}

QString clsLocaleInfo::NativeLanguage() const
{
    return LocaleInfo(LOCALE_SNATIVELANGNAME);
}

QString clsLocaleInfo::Language() const
{
    return LocaleInfo(LOCALE_SLANGUAGE);
}

QString clsLocaleInfo::Thousands() const
{
    return LocaleInfo(LOCALE_STHOUSAND);
}

QString clsLocaleInfo::sDecimal() const
{
    return LocaleInfo(LOCALE_SDECIMAL);
}

qint32 clsLocaleInfo::GetLCID()
{
    // Qt has no numeric locale identifiers; language and territory packed together
    // identify the user's locale here.
    lcid_ = FuenteActual()->Identificador();
    return lcid_;
}

QString clsLocaleInfo::LocaleInfo(qint32 nLocaleInfo) const
{
    return QuitarNulos(FuenteActual()->Item(nLocaleInfo));
}

QString clsLocaleInfo::ShortDateFormat() const
{
    return LocaleInfo(LOCALE_SSHORTDATE);
}

QString clsLocaleInfo::LongDateFormat() const
{
    return LocaleInfo(LOCALE_SLONGDATE);
}

QString clsLocaleInfo::NativeCountryName() const
{
    return LocaleInfo(LOCALE_SNATIVECTRYNAME);
}

QString clsLocaleInfo::CountryName() const
{
    return LocaleInfo(LOCALE_SCOUNTRY);
}

QString clsLocaleInfo::LongDateFormatOrder() const
{
    return Orden(LocaleInfo(LOCALE_ILDATE));
}

QString clsLocaleInfo::DateFormatOrder() const
{
    return Orden(LocaleInfo(LOCALE_IDATE));
}

QString clsLocaleInfo::QuitarNulos(const QString &texto)
{
    QString limpio = texto;
    // Everything from the first NUL character on is dropped.
    const qsizetype nulo = limpio.indexOf(QChar(0));
    if (nulo >= 0)
        limpio.truncate(nulo);
    // Only the ordinary blank is trimmed: a non-breaking blank is a real separator.
    qsizetype inicio = 0;
    qsizetype fin = limpio.size();
    // A text such as " . " becomes ".", while a non-breaking blank stays.
    while (inicio < fin && limpio.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && limpio.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return limpio.mid(inicio, fin - inicio);
}

QString clsLocaleInfo::Orden(const QString &valor)
{
    // A text that is not a number reads as 0, as the conversion of the item always did.
    bool ok = false;
    const int numero = valor.toInt(&ok);
    // 1 means day first and 0 means month first, and so does any text that is not a number. Every
    // other number means year first, which matches numeroDeOrden's 0, 1 and 2.
    switch (ok ? numero : 0) {
    case 1:
        return QStringLiteral("DMY");
    case 0:
        return QStringLiteral("MDY");
    default:
        return QStringLiteral("YMD");
    }
}
