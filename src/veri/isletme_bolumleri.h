// The business's switchable sections ("bolumlerim"): each with its name, its
// description and whether it is on, its channel open and it suits the
// business. The kit's shared list (ortak/ogeler/isletme_ekleri) holds them.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

struct BolumBilgisi {
  QString bolum;
  QString ad;
  QString aciklama;
  bool acik = false;
  bool kanalAcik = true;
  bool uygun = true;
  std::optional<QString> kanal;

  // Tolerant: any value of any key gives a section.
  static BolumBilgisi kayittan(const Json &kayit);
};

namespace isletme_bolumleri {

// The sections of business `kod`; nothing for an answer that is no list or
// holds an item that is no map (null is no section). Failures of the call
// reach the caller.
QCoro::Task<std::optional<QList<BolumBilgisi>>> oku(QString kod);

}  // namespace isletme_bolumleri
