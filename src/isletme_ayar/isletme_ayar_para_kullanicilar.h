// The accounts beside the owner's that run a business: managers (on the
// permissions page) or the responsible persons a headquarters opens with an
// e-mail and a password; the owner's own sales switch; and, inside an
// account's row, its rights (sections, sales, buttons). The box only shows
// the rights: the backend enforces them.
//
// `IsletmeKullanicilari`: manager mode on `IzinlerSayfasi`, responsible-person
// mode on the headquarters' permissions rows and in `SubeAyrintisi`. Every map
// answer is the new state; "yalnız patron" hides the box. The state and its
// accounts are read by `veri/isletme_kullanicilari` (`Kullanicilar`, `Hesap`,
// `oku`, `cagir`, `kullanicilarim`), which the settings' managers card
// `Mudurler` reads as well. Account operations go through the home's backend
// file (`isletme_ayar_arka::sorumluHesabiAc`, `sorumluHesabiIsi`). `sifreUret`
// draws 10 of 54 letters from `QRandomGenerator::system()` with rejection (no
// modulo bias). Passwords and the token are never logged or stored: they live
// in their fields and in the message shown. The rights editor (sections, sales,
// pills over `dugme_duzenle_kipi::dugmeDurumu` / `dugmeDurumYaz`, the on-screen
// edit with `tur` "mudur") only shows rights; the backend enforces them.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/isletme_kullanicilari.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace isletme_kullanicilari {

// The 54 letters of a generated password: a-z and A-Z without i, l, o, I,
// L, O, and the digits 2 to 9.
const QString &sifreHarfleri();
// A password of 10 letters drawn uniformly, each on its own, from the
// system's secure random source.
QString sifreUret();
// The user text of an account operation's failure.
QString hataYazi(std::exception_ptr e);
// The summary of a row: "3 bölüm · satış yok", "bütün bölümler · satış yapabilir".
QString ozet(const Hesap &hesap);
// The section paths after a tap on `yol`, over the chips `tumu`: nothing for
// "all sections".
std::optional<QStringList> bolumDegistir(const Hesap &hesap, const QStringList &tumu, const QString &yol);
// The panel paths the rights editor offers, in chip order.
QStringList bolumYollari();

}  // namespace isletme_kullanicilari

class IsletmeKullanicilari : public QWidget {
  Q_OBJECT
 public:
  IsletmeKullanicilari(QString kod, bool sorumlu = false, QWidget *ust = nullptr);
  ~IsletmeKullanicilari() override;

  bool yuklendi() const { return durum_.has_value(); }
  bool gizli() const { return gizli_; }
  bool merkezde() const { return merkezde_; }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  std::optional<qint64> acikYetki() const { return acikYetki_; }
  // The add form's fields (responsible-person mode) and the password editor's.
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *epostaAlani() const { return eposta_; }
  QLineEdit *sifreAlani() const { return sifre_; }
  QLineEdit *yeniSifreAlani() const { return yeniSifre_; }

 private:
  QString _kisi() const;
  // One of the calls that answer the whole state (isletme_kullanicilari::cagir
  // and its named forms): its state is drawn, its failure shown.
  using Cagri = std::function<QCoro::Task<std::optional<isletme_kullanicilari::Kullanicilar>>()>;
  QCoro::Task<> _cagir(Cagri cagri);
  QCoro::Task<> _merkezOku();
  QCoro::Task<> _sorumluAc();
  QCoro::Task<bool> _hesapIsi(QString islem, qint64 id, QString sifre);
  QCoro::Task<> _sifreKaydet(qint64 id);
  QCoro::Task<> _sil(isletme_kullanicilari::Hesap hesap);
  QCoro::Task<> _patronSatis(bool acik);
  void _sifreAcKapa(qint64 id);
  void _dugmeleriGuncelle();
  void _ciz();
  QWidget *_kullanici(const isletme_kullanicilari::Hesap &hesap, QWidget *ust);
  QWidget *_yetkiler(const isletme_kullanicilari::Hesap &hesap, QWidget *ust);

  QString kod_;
  bool sorumlu_ = false;
  std::optional<isletme_kullanicilari::Kullanicilar> durum_;
  bool gizli_ = false;
  bool merkezde_ = false;
  bool mesgul_ = false;
  QString hata_;
  QString mesaj_;
  std::optional<qint64> acikYetki_;
  std::optional<qint64> acikSifre_;
  QLineEdit *ad_ = nullptr;
  QLineEdit *eposta_ = nullptr;
  QLineEdit *sifre_ = nullptr;
  QLineEdit *yeniSifre_ = nullptr;
  QWidget *govde_ = nullptr;
};
