#!/usr/bin/env python3
# A small HTTP or HTTPS server for the update tests, on 127.0.0.1 at a free
# port, which it writes to the port file once it listens.
#   update_server.py ROOT PORT_FILE [CERT KEY]
# Paths:
#   /<file>            a file below ROOT, with its length
#   /nolength/<file>   the same without a length (the connection ends the body)
#   /status/<code>     that status with a short error page
#   /endless           announces 10 MB and trickles 1 KiB every 50 ms, never ending
#   /stall             announces 100 bytes, sends 10, then waits a minute
#   /_hits/<path>      how many requests <path> got (not counted itself)
#   /_headers          the headers of the last counted request
import http.server
import os
import ssl
import sys
import threading
import time

root, port_file = sys.argv[1], sys.argv[2]
cert = sys.argv[3] if len(sys.argv) > 4 else None
key = sys.argv[4] if len(sys.argv) > 4 else None
hits = {}
last_headers = ['']
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def reply(self, code, body, length=True, close=False):
        self.send_response(code)
        if length:
            self.send_header('Content-Length', str(len(body)))
        if close or not length:
            self.send_header('Connection', 'close')
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path.startswith('/_hits/'):
            with lock:
                count = hits.get(path[len('/_hits'):], 0)
            return self.reply(200, str(count).encode())
        if path == '/_headers':
            with lock:
                return self.reply(200, last_headers[0].encode())
        with lock:
            hits[path] = hits.get(path, 0) + 1
            last_headers[0] = str(self.headers)
        if path.startswith('/status/'):
            return self.reply(int(path[len('/status/'):]), b'<html>error page</html>')
        if path == '/endless':
            self.send_response(200)
            self.send_header('Content-Length', str(10 * 1024 * 1024))
            self.end_headers()
            try:
                while True:
                    self.wfile.write(b'x' * 1024)
                    self.wfile.flush()
                    time.sleep(0.05)
            except OSError:
                return
        if path == '/stall':
            self.send_response(200)
            self.send_header('Content-Length', '100')
            self.end_headers()
            try:
                self.wfile.write(b'y' * 10)
                self.wfile.flush()
                time.sleep(60)
            except OSError:
                pass
            return
        length = True
        if path.startswith('/nolength/'):
            path, length = path[len('/nolength'):], False
        name = os.path.normpath(path.lstrip('/'))
        file = os.path.join(root, name)
        if name.startswith('..') or not os.path.isfile(file):
            return self.reply(404, b'<html>not found</html>')
        with open(file, 'rb') as f:
            self.reply(200, f.read(), length=length)


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
if cert:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + '.tmp', port_file)
server.serve_forever()
