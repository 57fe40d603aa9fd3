// The settings box "Merkez sistemi": what the headquarters system is, the
// three-step wizard that names the headquarters and switches the account to
// it, and, once a headquarters exists, how things stand on this computer
// with the way into the headquarters page. tekSubeyeDonOnayli is the way
// back to a single business.
//
// The switch box `MerkezGecisiKutusu` (settings entry "merkez-sistemi") stands
// on the one settings card, `GolgeliKart`. In the demo the account has no
// headquarters: Ayarlar › İşletme › "Merkez sistemi" runs the wizard, and
// "merkez_gecis" answers a headquarters of both demo businesses and a
// franchise, after which Demo Market has messages from it.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class AlanDenetimi;
class QLineEdit;
class QVBoxLayout;

class MerkezGecisiKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit MerkezGecisiKutusu(QString isletmeAdi, QWidget *ust = nullptr);

  int adim() const { return adim_; }
  bool mesgul() const { return mesgul_; }
  const QString &hata() const { return hata_; }
  QLineEdit *adAlani() const { return adAlani_; }
  // The name suggested for the headquarters: the business's name (or
  // "İşletme") followed by " Merkez".
  QString _onerilenAd() const;
  // Switches the account to a headquarters under the typed name (the field
  // starts with the suggested one); an emptied field sends nothing, and the
  // wizard stands at the name with its message. On success opens the
  // headquarters page on its summary.
  QCoro::Task<> _gec();

 private:
  void ciz();
  void adimaGec(int adim);
  void wizard(QVBoxLayout *y, QWidget *ust);

  QString isletmeAdi_;
  int adim_ = 0;
  QString hata_;
  bool mesgul_ = false;
  QLineEdit *adAlani_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QWidget *govde_ = nullptr;
};

namespace isletme_ayar_merkez {

// After a red confirmation leaves the headquarters structure, switches the
// headquarters mode off and has the sign-in gate check again; a failure goes
// to `hataVer` as the user's text.
QCoro::Task<> tekSubeyeDonOnayli(QWidget *baglam, std::function<void(QString)> hataVer);

}  // namespace isletme_ayar_merkez
