#pragma once

#include <QLocale>
#include <QString>

// The user's regional settings as texts. Nothing is kept between calls: every member asks
// again, so a separator changed while the program runs is seen by the next call. The
// numeric box takes its thousands and decimal separators from here.
class clsLocaleInfo
{
public:
    // Item numbers, as the regional-settings items have always been numbered.
    enum Item : qint32 {
        LOCALE_SLANGUAGE = 2,
        LOCALE_SNATIVELANGNAME = 4,
        LOCALE_SCOUNTRY = 6,
        LOCALE_SNATIVECTRYNAME = 8,
        LOCALE_SDECIMAL = 14,
        LOCALE_STHOUSAND = 15,
        LOCALE_SSHORTDATE = 31,
        LOCALE_SLONGDATE = 32,
        LOCALE_IDATE = 33,
        LOCALE_ILDATE = 34,
    };

    // Where the settings come from. The program reads QLocale::system() on every call;
    // a test installs a source that names the separators it runs with.
    class Fuente
    {
    public:
        virtual ~Fuente() = default;
        // The raw text of one item; an empty text when the source has none.
        virtual QString Item(qint32 item) const = 0;
        virtual qint32 Identificador() const = 0;
    };

    // A source fixed to one locale (or to two named separators over the C locale),
    // installed while it lives.
    class FuenteFija : public Fuente
    {
    public:
        explicit FuenteFija(const QLocale &locale);
        FuenteFija(const QString &miles, const QString &decimal);
        ~FuenteFija() override;
        QString Item(qint32 item) const override;
        qint32 Identificador() const override;

    private:
        QLocale locale_;
        bool separadoresPropios_ = false;
        QString miles_;
        QString decimal_;
        const Fuente *anterior_;
    };

    // Installs a source (not owned); nullptr goes back to the system's settings.
    static void InstalarFuente(const Fuente *fuente);
    static const Fuente *FuenteActual();

    clsLocaleInfo();

    QString NativeLanguage() const;
    QString Language() const;
    QString Thousands() const;
    QString sDecimal() const;
    qint32 GetLCID();
    QString LocaleInfo(qint32 nLocaleInfo = 0) const;
    QString ShortDateFormat() const;
    QString LongDateFormat() const;
    QString NativeCountryName() const;
    QString CountryName() const;
    QString LongDateFormatOrder() const;
    QString DateFormatOrder() const;

    // The text of an item of a locale, as the system source answers it.
    static QString ItemDeLocale(const QLocale &locale, qint32 item);

private:
    static QString QuitarNulos(const QString &texto);
    static QString Orden(const QString &valor);

    qint32 lcid_ = 0;
};
