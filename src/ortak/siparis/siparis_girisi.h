// Least form until its own screen lands.
// The order entry form: the one form with which every order is composed and
// saved. This form holds its inputs and hands a saved order to its caller.
#pragma once
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"

// A sellable product as order entry sees it.
struct GirisUrunu {
  qint64 id = 0;
  QString ad;
  double fiyat = 0;
  QString kategori;
  Json ham = Json::object();
};

// One line of the order being composed.
struct FormKalemi {
  qint64 urunId = 0;
  QString ad;
  int adet = 1;
  double fiyat = 0;
  qint64 anahtar = 0;
  Json secim = Json::object();
  Json ekstra = Json::array();

  // A line read from a stored or recognised map; throws std::invalid_argument
  // when "urunId" is no number.
  static FormKalemi saklanandan(const Json &m, qint64 anahtar);
};

// What the form starts with (a dictated order's lines, a table, ...).
struct IlkSecim {
  QList<FormKalemi> kalemler;
  std::optional<qint64> masa;
  bool rezerve = false;
  std::optional<QString> tur;
};

struct DuzenlenecekSiparis {
  qint64 id = 0;
  QList<FormKalemi> kalemler;
};

class SiparisGirisi : public QWidget {
  Q_OBJECT
 public:
  struct Girdiler {
    QString kod;
    QString isletmeAdi;
    Json masalar = Json::array();
    QList<GirisUrunu> urunler;
    // The saved order, or nothing when a table reservation was made.
    std::function<void(std::optional<Json>)> kaydedildi;
    std::optional<qint64> ilkMasa;
    std::optional<DuzenlenecekSiparis> duzenle;
    bool tamPencere = false;
    std::optional<IlkSecim> ilk;
  };
  explicit SiparisGirisi(Girdiler g, QWidget *ust = nullptr);
  const Girdiler &girdiler() const { return g_; }

 private:
  Girdiler g_;
};

// The table picker: the tables with their areas, the chosen one and a label;
// the counts of occupied and all tables follow the label.
class MasaSecici : public QComboBox {
  Q_OBJECT
 public:
  MasaSecici(const Json &masalar, std::optional<qint64> secili, const QString &etiket,
             std::function<void(qint64)> secildi, QWidget *ust = nullptr);
};

namespace siparis_girisi {
// The products for entry of the business.
QCoro::Task<QList<GirisUrunu>> girisUrunleri(QString kod, bool kasa = false);
// A saved order's lines made editable again.
QList<FormKalemi> duzenlenecekKalemler(const Json &siparis, const QList<GirisUrunu> &urunler);
// The business profile's kind; nothing when it cannot be read.
QCoro::Task<std::optional<QString>> isProfili(QString kod);
bool rafProfiliMi(const std::optional<QString> &profil);
}  // namespace siparis_girisi
