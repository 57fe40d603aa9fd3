// A private CUPS spooler for the printing tests: its own configuration,
// folders and socket under a temporary folder, started and stopped by the
// test. The kernel ends it with the test process even when the test dies.
#pragma once
#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "bekle.h"

class OzelCups {
 public:
  static bool kurulu() { return QFile::exists(QStringLiteral("/usr/sbin/cupsd")); }

  ~OzelCups() { durdur(); }

  // Starts the spooler and points this process (and the lpadmin it runs) at it.
  bool baslat() {
    if (!dizin_.isValid()) return false;
    const QString d = dizin_.path();
    for (const char *alt : {"spool", "tmp", "cache", "state", "log", "ppd"})
      if (!QDir(d).mkpath(QString::fromLatin1(alt))) return false;
    const QString soket = d + QStringLiteral("/cups.sock");
    if (!yaz(d + QStringLiteral("/cupsd.conf"),
             QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                            "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                            "<Location /admin>\n Order allow,deny\n Allow all\n</Location>\n")
                 .arg(soket)))
      return false;
    // FileDevice lets a queue print into a file; the tests use sockets, the
    // setting stays for anyone who adds such a queue.
    if (!yaz(d + QStringLiteral("/cups-files.conf"),
             QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                            "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                            "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n")
                 .arg(d)))
      return false;
    cupsd_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted()) return false;
    // The spooler's socket appears once it listens.
    if (!bekleKosul([&soket] { return QFile::exists(soket); }, 15000)) return false;
    qputenv("CUPS_SERVER", soket.toUtf8());
    return true;
  }

  void durdur() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    beklet(false);
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
    cupsd_.waitForFinished(5000);
  }

  // Holds the spooler (SIGSTOP) or lets it go on (SIGCONT): while it is held,
  // a printer listing waits for its answer, so a test can look at the state
  // in between, which a fast listing would otherwise pass by at once.
  void beklet(bool tut) {
    if (cupsd_.state() != QProcess::NotRunning)
      ::kill(static_cast<pid_t>(cupsd_.processId()), tut ? SIGSTOP : SIGCONT);
  }

  // Runs a CUPS command (lpadmin, cupsdisable…) against this spooler.
  static bool komut(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  QString yol(const QString &ad) const { return dizin_.filePath(ad); }

 private:
  static bool yaz(const QString &yol, const QString &metin) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(metin.toUtf8()) > 0;
  }
  QTemporaryDir dizin_;
  QProcess cupsd_;
};

// A socket printer for the spooler's queues ("-v" of lpadmin): keeps every
// byte a job sends and counts the jobs' connections.
class SoketYazici {
 public:
  bool dinle() {
    if (!sunucu_.listen(QHostAddress::LocalHost)) return false;
    QObject::connect(&sunucu_, &QTcpServer::newConnection, &sunucu_, [this] {
      while (QTcpSocket *s = sunucu_.nextPendingConnection()) {
        ++baglanti;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { gelen += s->readAll(); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
    return true;
  }
  QString aygit() const { return QStringLiteral("socket://127.0.0.1:%1").arg(sunucu_.serverPort()); }

  QByteArray gelen;
  int baglanti = 0;

 private:
  QTcpServer sunucu_;
};
