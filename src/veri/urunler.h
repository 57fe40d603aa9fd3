// The products of a business, read in one place: the register's rows
// ("kasa_urunleri"), the register's search ("kasa_urun_ara") and the
// catalogue of order entry ("firma_urunleri"). The last answers are kept per
// business; each screen reads the rows with its own rules. Beside them the
// product pictures, each downloaded once.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace urunler {

// The register's products of `kod`: the maps of the answer in its order;
// entries that are no map, and an answer that is no list, give nothing.
// Failures reach the caller.
QCoro::Task<QList<Json>> kasaUrunleri(QString kod);

// The server search of the register for `metin`, read as `kasaUrunleri`.
QCoro::Task<QList<Json>> ara(QString kod, QString metin);

// A product as the register sells it, read from one map of the answers
// above.
struct KasaUrunu {
  qint64 id = 0;                 // a whole number or its text; 0 otherwise
  QString idYazi;                // the id's text: "7" for 7 and for "7"
  QString ad, barkod, kategori;  // the text of a text or number
  bool barkodVar = false;        // "barkod" is given (not null)
  QString gorsel, raf;           // texts only
  double fiyat = 0, bugun = 0;   // a number or its text; 0 otherwise
  std::optional<double> stok;    // none when not given; read as `fiyat`
};
KasaUrunu kasaUrunu(const Json &urun);

// `kasaUrunleri` and `ara` read as products of the register.
QCoro::Task<QList<KasaUrunu>> kasaUrunKayitlari(QString kod);
QCoro::Task<QList<KasaUrunu>> kasadaAra(QString kod, QString metin);

// The catalogue of `kod` as received (groups with their products, or plain
// products): order entry and the returns read it with rules of their own.
QCoro::Task<Json> katalog(QString kod);

// The last answers per business, set by every read above that answered.
class Kayitlar : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  std::optional<QList<Json>> kasaUrunleri(const QString &kod) const;
  std::optional<Json> katalog(const QString &kod) const;
  void kasaUrunleriAyarla(const QString &kod, QList<Json> urunler);
  void katalogAyarla(const QString &kod, Json katalog);
  void temizle();

 Q_SIGNALS:
  void degisti(const QString &kod);

 private:
  QHash<QString, QList<Json>> kasa_;
  QHash<QString, Json> katalog_;
};

Kayitlar &kayitlar();

}  // namespace urunler

// The product pictures (bucket "urun-gorselleri"), each downloaded once
// through the tree store and kept as received; every screen decodes and
// scales them to its own size. A failed download is not kept: whoever asks
// again tries again.
class UrunGorselleri : public QObject {
  Q_OBJECT
 public:
  static UrunGorselleri &ortak();
  // The bytes of a downloaded picture, or nothing.
  const QByteArray *veri(const QString &yol) const;
  bool bekliyor(const QString &yol) const { return bekleyen_.contains(yol); }
  // Starts the download unless the path is empty or the picture is here or on
  // its way; `geldi` follows, also without a session (as failed).
  void iste(const QString &yol);
  // Forgets every picture (tests).
  void temizle() { veriler_.clear(); }

 Q_SIGNALS:
  void geldi(const QString &yol, bool tamam);

 private:
  QHash<QString, QByteArray> veriler_;
  QSet<QString> bekleyen_;
};
