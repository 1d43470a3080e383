// A static server of the browser build on the loopback address, on a free port, counting the
// bytes it sends (what a first visit fetches). It also stands in for the analytics endpoint at
// /analytics, keeping the queries it was sent.
const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".tsv": "text/tab-separated-values",
  ".png": "image/png",
};

function serve(root) {
  let sent = 0;
  const reports = [];
  const server = http.createServer((req, res) => {
    if (req.url.startsWith("/analytics")) {
      reports.push(req.url);
      res.writeHead(200, { "Content-Type": "text/plain" }).end("OK");
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    // Only the site's own files: no way out of its folder, none of its hidden build folders.
    if (!file.startsWith(root + path.sep) || name.split("/").some((p) => p.startsWith("."))) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Content-Length": st.size });
      sent += st.size;
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        bytesSent: () => sent,
        reports: () => reports,
        close: () => server.close(),
      });
    });
  });
}

module.exports = { serve };
