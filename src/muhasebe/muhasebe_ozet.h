// The summary tab and the income tab of the accounting page: what the server
// computed for the period, shown as cards, tiles, chips and a day table.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/ogeler/rol.h"

namespace muhasebe {

// One card: the grey title, the amount as money in the card's colour, the
// grey subtitle. The amount's label is named "tutar".
QWidget *kart(const QString &baslik, double tutar, const QString &alt, ogeler::Rol renk,
              QWidget *ust = nullptr);
// The four cards' subtitles and the profit's colour (tests).
QString gelirAltMetni(const muhasebe_arka::MuhasebeOzeti &ozet);
QString giderAltMetni(const muhasebe_arka::MuhasebeOzeti &ozet);
ogeler::Rol karRengi(const muhasebe_arka::MuhasebeOzeti &ozet);
// The rate text of a product: "—", "zararına 12.5" or "%30".
QString oranMetni(const muhasebe_arka::UrunMaliyeti &urun);
// A weekday row's day: "Pzt 2 Mar".
QString gunEtiketi(const QString &gun);

// The summary tab: the cards, the courier payments, income by payment kind,
// the 15 products of lowest rate and the heat map.
QWidget *ozetGovdesi(const muhasebe_arka::MuhasebeOzeti &ozet,
                     const QList<muhasebe_arka::UrunMaliyeti> &maliyetler, const QString &kod, QWidget *ust);
// The income tab: one row per day.
QWidget *gelirGovdesi(const muhasebe_arka::MuhasebeOzeti &ozet, QWidget *ust);

}  // namespace muhasebe
