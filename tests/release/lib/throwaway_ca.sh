# A certificate authority of our own for one test run, and a code-signing certificate
# it issued: Authenticode signing and its verification, without a real certificate.
# Source it.

# throwaway_ca DIR NAME: DIR/NAME-ca.pem (the authority), DIR/NAME-signer.pem and
# DIR/NAME-signer.key (the code-signing certificate and its key), valid for two days.
throwaway_ca() {
  local dir=$1 name=$2
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Kestrix throw-away CA $name" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$dir/$name-ca.key" -out "$dir/$name-ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=Kestrix throw-away signer $name" \
    -keyout "$dir/$name-signer.key" -out "$dir/$name-signer.csr" 2>/dev/null
  printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
    "extendedKeyUsage=codeSigning" >"$dir/$name-signer.ext"
  openssl x509 -req -days 2 -in "$dir/$name-signer.csr" -CA "$dir/$name-ca.pem" -CAkey "$dir/$name-ca.key" \
    -set_serial "0x$(openssl rand -hex 8)" -extfile "$dir/$name-signer.ext" -out "$dir/$name-signer.pem" 2>/dev/null
}
