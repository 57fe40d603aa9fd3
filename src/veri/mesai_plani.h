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

  // ---- Staff of the planner's kitchen and floor pages ----
  // The answer of "calisanlarim", shared by every planner page: the kept
  // answer of `veri/calisan_listesi` (asked at most once per business in 60 s,
  // a pending answer shared too; a failure reads as null and is kept as long).
  static QCoro::Task<Json> calisanlarOnbellekli(QString firmaKodu);
  // Forgets the business's kept answer: the next read asks the backend.
  static void calisanlariUnut(const QString &firmaKodu);
  // "calisan_kaydet" with the whole employee record.
  static QCoro::Task<> calisanKaydet(QString firmaKodu, Json calisan);
  // The staff load ("calisan_yogunlugu"): asked once per business and Turkey
  // day; an answer that is no map, and a failure, give null.
  static QCoro::Task<Json> calisanYogunlugu(QString firmaKodu);
  // The business's names of its kitchen and floor ("calisan_bolum_adlari"),
  // asked once per business for the run; a failure gives null.
  static QCoro::Task<Json> bolumAdlari(QString firmaKodu);
  // Programs that this business's couriers work at other businesses
  // ("kurye_dis_programlari"); failures reach the caller.
  static QCoro::Task<Json> disProgramlar(QString firmaKodu);

  static QList<PlanOturumu> _oturumListesi(const Json &cevap);
  static PaketYogunlugu _yogunluk(const Json &cevap);
  // Tests: forget every cache.
  static void _temizle();
  // Tests: the section names read so far forgotten.
  static void _bolumAdlariniUnut();
};
