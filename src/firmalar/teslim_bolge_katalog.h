// A firm's priced products under its card (filtered as the user types), and
// the contact reminders of the firms page ("Cevap geldi mi?").
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "platform/json.h"
#include "veri/bolge_firmalari.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace teslim_bolge {
// The products that pass the filter (Turkish lower case over name,
// category and barcode), in the order received.
QList<bolge_firmalari::Urun> katalogSuz(const QList<bolge_firmalari::Urun> &urunler, const QString &suzgec);
// The text of a reminder strip.
QString hatirlatmaMetni(const bolge_firmalari::Hatirlatma &hatirlatma);
}  // namespace teslim_bolge

class Katalog : public QWidget {
  Q_OBJECT
 public:
  Katalog(QString isletmeKodu, QString firmaKodu, QWidget *ust = nullptr);

  const std::optional<QList<bolge_firmalari::Urun>> &urunler() const { return urunler_; }
  const QString &hata() const { return hata_; }
  QLineEdit *suzgecAlani() const { return suzgec_; }
  // The names of the rows shown.
  QStringList satirlar() const;
  QCoro::Task<> yukle();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void listeyiCiz();
  QString kod_, firma_;
  std::optional<QList<bolge_firmalari::Urun>> urunler_;
  QString hata_;
  QLineEdit *suzgec_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QVBoxLayout *liste_ = nullptr;
};

class IletisimHatirlatmalari : public QWidget {
  Q_OBJECT
 public:
  explicit IletisimHatirlatmalari(QString kod, QWidget *ust = nullptr);
  ~IletisimHatirlatmalari() override;

  const QList<bolge_firmalari::Hatirlatma> &hatirlatmalar() const { return liste_; }
  QTimer *yenilemeSaati() const { return yenileme_.zamanlayici(); }
  QCoro::Task<> yukle();
  QCoro::Task<> kapat(Json id, QString durum);

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_;
  QList<bolge_firmalari::Hatirlatma> liste_;
  TeslimYenileme yenileme_;
  QVBoxLayout *duzen_ = nullptr;
};
