// The home-page summary of a courier firm: six cards about its couriers,
// today's deliveries, requests, missing couriers at client firms and the
// fees still receivable (`kasa_kayitlari::kuryeFirmasiDurumu`, at start and
// every 60 s).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <exception>
#include <optional>

#include "veri/kasa_kayitlari.h"

class QTimer;
class QVBoxLayout;

class KuryeFirmasiOzeti : public QWidget {
  Q_OBJECT
 public:
  explicit KuryeFirmasiOzeti(QString firmaKod, QWidget *ust = nullptr);
  static void yenilemeAyarla(int ms);
  const std::optional<kasa_kayitlari::KuryeFirmasiDurumu> &ozet() const { return ozet_; }

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  QCoro::Task<> yukle();
  void ciz();
  QString kod_;
  std::optional<kasa_kayitlari::KuryeFirmasiDurumu> ozet_;
  // The failure of the reads before any summary.
  std::exception_ptr hata_;
  QTimer *zamanlayici_ = nullptr;
  QWidget *icerik_ = nullptr;
  int sutun_ = 0;
};

namespace ozet_sayfasi {
// What the summary page shows under its header for a kind of business:
// "kurye_firma" gets the courier-firm summary, every other selling kind the
// dashboard; the tax calendar closes both lists.
QList<QWidget *> gunOgeleri(const QString &firmaKod, const QString &profil, bool kurye, QWidget *ust);
}  // namespace ozet_sayfasi
