// The couriers a business blocked or penalised: the settings card that lists
// them and lifts a block or a penalty, and the two dialogs of the join-request
// list (blocking a courier who asked to join, an applicant's profile).
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

class QPushButton;

namespace isletme_ekleri {

// Asks for a reason and blocks the courier (phone key `tel`) for good. True
// when the courier was blocked; a reason shorter than 3 characters blocks
// nobody and says nothing.
QCoro::Task<bool> kuryeyiEngelle(QWidget *baglam, QString sahip, QString tel, QString ad);

// Shows an applicant's profile: the title, the caller's action buttons above
// and below the scrolling content, and a close icon. `eylemler` is called
// twice with a function that closes the dialog. Completes when it closes.
using EylemKurucu = std::function<QList<QPushButton *>(std::function<void()> kapat)>;
QCoro::Task<> basvuruProfiliAc(QWidget *baglam, QWidget *icerik, EylemKurucu eylemler);

}  // namespace isletme_ekleri

class EngellenenlerKarti : public QFrame {
  Q_OBJECT
 public:
  explicit EngellenenlerKarti(QString sahip, QWidget *ust = nullptr);
  // The courier rows read last, or nothing before the first read.
  const std::optional<QList<isletme_ayar_arka::KuryeEngeli>> &satirlar() const { return satirlar_; }
  QString hata() const { return hata_; }

  QCoro::Task<> _oku();
  QCoro::Task<> _kaldir(isletme_ayar_arka::KuryeEngeli satir);

 Q_SIGNALS:
  void yenilendi();

 private:
  void _ciz();
  void _grup(class QVBoxLayout *duzen, QWidget *ust, const QString &baslik, bool ceza,
             const QString &bosMetin);
  QString sahip_;
  std::optional<QList<isletme_ayar_arka::KuryeEngeli>> satirlar_;
  QString hata_;
  QWidget *govde_ = nullptr;
};
