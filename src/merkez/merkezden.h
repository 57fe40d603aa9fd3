// The branch side of the headquarters: the page "Merkezden" with what the
// headquarters sent (announcements, decisions, campaigns), the read marks
// and campaign answers, and the business's hiring requests; and the strip
// above the panel's pages that counts the unread messages and leads there.
//
// The branch side: `MerkezdenSayfasi` is `Sayfa::merkezden`; `MerkezdenSeridi`
// replaces the panel's empty strip and starts reading (at once, every 120 s,
// `MerkezdenSeridi::aralikAyarla` for tests, and on each `merkezdenYenile`) the
// first time the panel places it; `bastir(true)` hides it in headquarters mode.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "merkez/merkez_arka.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class AlanDenetimi;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;

namespace merkezden {
// Local day of epoch milliseconds (a number or a numeric text, else 0) as
// dd.MM.yyyy.
QString _gunTarih(const Json &zaman);
QString _gunTarih(qint64 ms);
}  // namespace merkezden

class MerkezdenSayfasi : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezdenSayfasi(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> _oku();
  QCoro::Task<> _yanitla(merkez_arka::GelenMesaj mesaj, std::optional<bool> katilim);
  QCoro::Task<> _iste();

  // Tests.
  const std::optional<merkez_arka::Gelenler> &cevap() const { return cevap_; }
  const QList<merkez_arka::Istegim> &istekler() const { return istekler_; }
  const QString &hata() const { return hata_; }
  QLineEdit *pozisyonAlani() const { return pozisyon_; }
  QLineEdit *adetAlani() const { return adet_; }
  QLineEdit *aciklamaAlani() const { return aciklama_; }

 private:
  void ciz();
  // The parts of the page once read: the card of the messages, one message
  // with its answer buttons, the hiring request card with its form and list.
  QFrame *mesajKarti(QWidget *ic);
  QWidget *mesajSatiri(const merkez_arka::GelenMesaj &m);
  QFrame *iseAlimKarti(QWidget *ic);
  QString kod_;
  std::optional<merkez_arka::Gelenler> cevap_;
  QList<merkez_arka::Istegim> istekler_;
  QString hata_;
  QLineEdit *pozisyon_ = nullptr;
  QLineEdit *adet_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QLineEdit *aciklama_ = nullptr;
  QWidget *govde_ = nullptr;
};

class MerkezdenSeridi : public QWidget {
  Q_OBJECT
 public:
  MerkezdenSeridi(QString kod, std::function<void()> tiklandi, QWidget *ust = nullptr);
  // Tests: the interval of the repeated read (120 s).
  static void aralikAyarla(std::chrono::milliseconds aralik);

  QCoro::Task<> _oku();
  const std::optional<merkez_arka::Gelenler> &cevap() const { return cevap_; }
  // Hidden while the panel shows the headquarters.
  void bastir(bool bastir);
  QTimer *zamanlayici() const { return zamanlayici_; }

 private:
  void ciz();
  QString kod_;
  std::function<void()> tiklandi_;
  std::optional<merkez_arka::Gelenler> cevap_;
  bool bastir_ = false;
  bool basladi_ = false;
  QTimer *zamanlayici_ = nullptr;
  QWidget *govde_ = nullptr;
};
