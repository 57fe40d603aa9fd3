// The package map: one package's details and its address found on the map,
// shown as a modal dialog from the pool page and the distribution page.
#pragma once
#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QPointer>
#include <QString>
#include <optional>

#include "platform/karo_haritasi.h"
#include "veri/harita_kayitlari.h"

class DagitimPaketi;
class HavuzPaketi;
class QLabel;
class TemelHarita;

namespace harita {

using PaketBilgisi = harita_kayitlari::PaketBilgisi;

PaketBilgisi dagitimPaketBilgisi(const DagitimPaketi &p);
PaketBilgisi havuzPaketBilgisi(const HavuzPaketi &p);

// Shows the package map over `baglam` and ends when it closes.
QCoro::Task<> paketHaritasiAc(QWidget *baglam, PaketBilgisi bilgi, std::optional<KonumNoktasi> merkez);

// The dialog's content; its search starts when it is made.
class PaketHaritasi : public QDialog {
  Q_OBJECT
 public:
  PaketHaritasi(PaketBilgisi bilgi, std::optional<KonumNoktasi> merkez, QWidget *ust = nullptr);
  // "araniyor", "bulundu" or "yok".
  QString aramaDurumu() const { return durum_; }
  std::optional<KonumNoktasi> bulunan() const { return bulunan_; }
  TemelHarita *haritaOgesi() const { return harita_; }

 Q_SIGNALS:
  void aramaBitti();

 private:
  QCoro::Task<> ara();
  void ciz();
  PaketBilgisi bilgi_;
  std::optional<KonumNoktasi> merkez_;
  QString durum_ = QStringLiteral("araniyor");
  std::optional<KonumNoktasi> bulunan_;
  TemelHarita *harita_ = nullptr;
  QLabel *not_ = nullptr;
};

}  // namespace harita
