# The page test's far end for the game's HTTP client: an https listener (with the certificate made for
# this run) and a plain http one, both on 127.0.0.1. Prints their ports as one JSON line, then each path
# asked for, so the test can tell which requests were really sent.   answer-server.py CERT KEY
import http.server
import json
import ssl
import sys
import threading


class Answers(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print(json.dumps({"seen": self.server.scheme + ":" + self.path}), flush=True)
        code, body = (200, b'{"server":"gyro"}') if self.path == "/answer" else (404, b"no such answer")
        self.send_response(code)
        # The page comes from another origin (the page server's port).
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def listener(scheme):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Answers)
    server.scheme = scheme
    return server


secure = listener("https")
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
secure.socket = context.wrap_socket(secure.socket, server_side=True)
plain = listener("http")
print(json.dumps({"https": secure.server_port, "http": plain.server_port}), flush=True)
threading.Thread(target=plain.serve_forever, daemon=True).start()
secure.serve_forever()
