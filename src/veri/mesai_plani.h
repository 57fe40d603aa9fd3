// What the shift planner knows from the backend: shifts worked in a range,
// opening hours, expected package load per weekday and hour, and requests to
// an agency for extra couriers. In-memory caches keep paging through weeks
// cheap; they live as long as the program.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/json.h"

struct PlanOturumu {
  bool acik = false;
  QString ad;
  qint64 baslangic = 0;
  qint64 bitis = 0;
  QString program;
  QString tel;
  QString tur;  // "yan" or "ana"
};

struct CalismaSaatleri {
  QString acilis;
  QString kapanis;
};

// Weekday key ("1" Monday .. "7") to hour key ("0".."23") to expected packages.
using PaketYogunlugu = QMap<QString, QMap<QString, Json>>;

class MesaiPlaniVerisi {
 public:
  MesaiPlaniVerisi() = delete;

  static QCoro::Task<QList<PlanOturumu>> oturumlar(QString firmaKodu, qint64 basMs, qint64 bitMs);
  static QCoro::Task<std::optional<CalismaSaatleri>> calismaSaatleri(QString firmaKodu);
  static QCoro::Task<> calismaSaatleriYaz(QString firmaKodu, QString acilis, QString kapanis);
  static QCoro::Task<PaketYogunlugu> paketYogunlugu(QString firmaKodu);
  static QCoro::Task<> araciKuryeTalebi(QString firmaKodu, QString kurumKodu, qint64 basMs, qint64 bitMs,
                                        int adet);

  static QList<PlanOturumu> _oturumListesi(const Json &cevap);
  static PaketYogunlugu _yogunluk(const Json &cevap);
  // Tests: forget every cache.
  static void _temizle();
};
