// The call centre of the headquarters: the caller's number is looked up
// across the headquarters' businesses ("merkez_cagri"); the operator opens
// the order entry of the business that should serve the caller, or records
// a call that led to no order; every order and every recorded call goes
// into the day's call log.
//
// `CagriMerkezi` (`merkez_cagri`) opens `siparisPenceresi` with a
// `SiparisGirisi` of type "dis" prefilled from the caller's record at that
// business; a saved order is logged with its numeric id, one kept by the
// offline queue with null, an unsaved window not at all.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "merkez/merkez_arka.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class QLineEdit;
class QPushButton;
class IkiSutun;

namespace merkez_cagri {
// "dd.MM HH:mm" of epoch milliseconds in local time; empty for a non-number.
QString _zaman(const Json &deger);
QString _zamanYazisi(std::optional<qint64> ms);
// "dd.MM.yyyy" of epoch milliseconds; empty for a non-number.
QString _gun(const Json &deger);
QString _gunYazisi(std::optional<qint64> ms);
// One line of a call record: time, (phone,) outcome, business, note.
QString _cagriYazisi(const merkez_arka::CagriKaydi &kayit, bool telefonlu = false);
// Whether a phone text holds at least seven digits.
bool aranabilir(const QString &telefon);
// The width from which the customer and business sections stand side by side.
constexpr int ikiSutunEnAz = 720;
}  // namespace merkez_cagri

class CagriMerkezi : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit CagriMerkezi(QWidget *ust = nullptr);

  bool _aranabilir() const;
  QCoro::Task<> _ara();
  QCoro::Task<> _subeyiAc(merkez_arka::CagriSubesi sube);
  QCoro::Task<bool> _kaydet(QString sonuc, std::optional<QString> firma, std::optional<qint64> siparis);
  QCoro::Task<> _bugunuOku();

  // Tests.
  QLineEdit *telefonAlani() const { return telefon_; }
  QLineEdit *notAlani() const { return not_; }
  const std::optional<merkez_arka::CagriSonucu> &sonuc() const { return sonuc_; }
  const QList<merkez_arka::CagriKaydi> &bugun() const { return bugun_; }
  const QString &hata() const { return hata_; }
  const QString &mesaj() const { return mesaj_; }
  bool araniyor() const { return araniyor_; }
  bool aciliyor() const { return aciliyor_; }
  // The two sections of a result, or null before one.
  IkiSutun *bolumler() const;

 private:
  void ciz();
  QString telefon() const;
  QWidget *_musteriBolumu(QWidget *ust);
  QWidget *_subeBolumu(QWidget *ust);
  QLineEdit *telefon_ = nullptr;
  QLineEdit *not_ = nullptr;
  std::optional<merkez_arka::CagriSonucu> sonuc_;
  QList<merkez_arka::CagriKaydi> bugun_;
  QString hata_, mesaj_;
  bool araniyor_ = false;
  bool aciliyor_ = false;
  QWidget *govde_ = nullptr;
};
