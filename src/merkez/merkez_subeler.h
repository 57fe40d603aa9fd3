// The branch detail of the headquarters: one business's day figures, the
// devices signed in to it with their states and screen kinds, and its staff
// with their duties; on a managed branch the controls that approve, open,
// set and delete devices and give extra duties. The employee card opens
// under an employee's row: profile, weekly program, this month's shifts.
//
// `SubeAyrintisi`/`CalisanKarti` (`merkez_subeler`) show the records of the
// home's backend file, which reads the staff records through
// `veri/sube_kayitlari` (so that "calisanlarim", "calisan_raporu" and
// "kadro_listesi" keep one caller outside `src/veri`); the card's month is the
// Turkey month (`merkez_subeler::saatAyarla` for tests). Rows that open on a
// click are `TiklanirAlan`; widths that switch columns (`IkiSutun` at 720,
// `SutunluIzgara` at 640) live in `merkez_ogeleri.h`.
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "merkez/merkez_arka.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class QFrame;
class QLabel;
class QVBoxLayout;

namespace merkez_subeler {
// "dd.MM HH:mm" of epoch milliseconds.
QString _zaman(qint64 ms);
// The state badge of a device: its text.
QString _durumYazisi(const merkez_arka::SubeCihazi &cihaz);
// "ay" of the employee card: the Turkey month ("YYYY-MM") of a moment.
QString turkiyeAyi(const QDateTime &an);
// "5 Oca 14:07" of epoch milliseconds, in local time.
QString _tarih(qint64 ms);
// "2 sa 15 dk".
QString _sure(qint64 dakika);
// The weekly program line ("Pzt" days cut to three letters), or "Program yok".
QString programYazisi(const QList<merkez_arka::ProgramGunu> &program);
// The lines of the last five shifts, newest first.
QStringList sonMesailer(const QList<merkez_arka::Mesai> &mesailer);
// Tests: the clock of the employee card's month.
void saatAyarla(std::function<QDateTime()> saat);
}  // namespace merkez_subeler

class SubeAyrintisi : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  SubeAyrintisi(QString kod, bool disSahip, QWidget *ust = nullptr);

  QCoro::Task<> _yap(QCoro::Task<merkez_arka::SubeBilgisi> is);
  QCoro::Task<> _oku();
  QCoro::Task<> _kadroOku();
  QCoro::Task<> cihazIslemi(merkez_arka::SubeCihazi cihaz, QString islem, Json deger);
  QCoro::Task<> cihazSil(merkez_arka::SubeCihazi cihaz);
  QCoro::Task<> _calisanGorev(merkez_arka::SubeCalisani calisan, QString ad);
  bool yonetiliyor() const;

  // Tests.
  const std::optional<merkez_arka::SubeBilgisi> &ayrinti() const { return ayrinti_; }
  const QString &hata() const { return hata_; }
  const QHash<QString, QString> &yerAdlari() const { return yerAdlari_; }
  const std::optional<QString> &acikCihaz() const { return acikCihaz_; }
  const std::optional<QString> &acikCalisan() const { return acikCalisan_; }

 private:
  void ciz();
  QWidget *cihazSatiri(const merkez_arka::SubeCihazi &c, bool yonetir, QWidget *ust);
  QWidget *cihazDenetimleri(const merkez_arka::SubeCihazi &c, QWidget *w);
  QFrame *ekranPaneli(const merkez_arka::SubeCihazi &c, QWidget *w);
  QWidget *calisanSatiri(const merkez_arka::SubeCalisani &c, const QStringList &gorevler, bool yonetir,
                         QWidget *ust);
  QString kod_;
  bool disSahip_;
  std::optional<merkez_arka::SubeBilgisi> ayrinti_;
  QString hata_;
  std::optional<QString> acikCihaz_;
  std::optional<QString> acikCalisan_;
  QHash<QString, QString> yerAdlari_;
  QWidget *govde_ = nullptr;
  QPointer<QWidget> kadro_;
  QPointer<QWidget> kart_;
};

class CalisanKarti : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  CalisanKarti(QString kod, Json id, std::optional<QString> yerAdi, bool yonetir, QWidget *ust = nullptr);

  QCoro::Task<> _mudurAta();

  // Tests.
  const std::optional<merkez_arka::KartCalisani> &calisan() const { return calisan_; }
  const std::optional<merkez_arka::CalisanRaporu> &rapor() const { return rapor_; }
  const QString &hata() const { return hata_; }
  const QString &mesaj() const { return mesaj_; }

 private:
  QCoro::Task<> calisanOku();
  QCoro::Task<> raporOku();
  void ciz();
  QString kod_;
  Json id_;
  std::optional<QString> yerAdi_;
  bool yonetir_;
  std::optional<merkez_arka::KartCalisani> calisan_;
  // The employees' list has been read (the employee may not be in it).
  bool okundu_ = false;
  std::optional<merkez_arka::CalisanRaporu> rapor_;
  QString hata_, mesaj_;
  QWidget *govde_ = nullptr;
};
