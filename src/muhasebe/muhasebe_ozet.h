// The summary tab and the income tab of the accounting page: what the server
// computed for the period, shown as cards, tiles, chips and a day table.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"

namespace muhasebe {

// One card: the grey title, the amount as money in the card's colour, the
// grey subtitle. The amount's label is named "tutar".
QWidget *kart(const QString &baslik, double tutar, const QString &alt, ogeler::Rol renk,
              QWidget *ust = nullptr);
// The four cards' subtitles and the profit's colour (tests).
QString gelirAltMetni(const Json &ozet);
QString giderAltMetni(const Json &ozet);
ogeler::Rol karRengi(const Json &ozet);
// The rate text of a product: "—", "zararına 12.5" or "%30".
QString oranMetni(const Json &urun);
// A weekday row's day: "Pzt 2 Mar".
QString gunEtiketi(const QString &gun);

// The summary tab: the cards, the courier payments, income by payment kind,
// the 15 products of lowest rate and the heat map.
QWidget *ozetGovdesi(const Json &ozet, const QList<Json> &maliyetler, const QString &kod, QWidget *ust);
// The income tab: one row per day.
QWidget *gelirGovdesi(const Json &ozet, QWidget *ust);

}  // namespace muhasebe
