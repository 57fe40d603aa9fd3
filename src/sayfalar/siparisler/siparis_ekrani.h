// Least form until its own screen lands.
// The window of one order, opened from the order board.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "ortak/siparis/siparis_girisi.h"
#include "platform/json.h"
#include "veri/gozlenen.h"

namespace siparisler {

struct SiparisEkraniGirdileri {
  QWidget *baglam = nullptr;
  QString kod;
  QString isletmeAdi;
  GozlenenJson *siparisler = nullptr;        // the board's orders; the window follows them
  GozlenenDeger<qint64> *siparisId = nullptr;
  std::function<Json()> masalar;             // the board's current tables
  QList<GirisUrunu> urunler;
  std::function<void()> yenidenOku;
  std::function<void(qint64)> masayaEkle;    // an extra order at this table
  std::function<void(Json)> duzenle;         // change this order's lines
};

// Shows the window as a dialog; completes when it has closed.
QCoro::Task<> siparisEkraniAc(SiparisEkraniGirdileri g);

}  // namespace siparisler
