# Authenticode signing of our programs through osslsigncode: the release script and
# the signing test sign the same way. Source it.

# kestrix_sign CERT KEY FILE...: signs each FILE in place, SHA-256, with the
# certificate chain CERT (PEM or DER) and its private key KEY. A key's password is
# read from the file KESTRIX_SIGN_PASSWORD_FILE (never from the command line, where
# other users' process lists would show it). With KESTRIX_TIMESTAMP_URL, a timestamp
# server (RFC 3161) countersigns: the signature then stays valid after the
# certificate expires.
kestrix_sign() {
  local cert=$1 key=$2 file
  shift 2
  local options=(-h sha256 -certs "$cert" -key "$key")
  if [ -n "${KESTRIX_SIGN_PASSWORD_FILE:-}" ]; then options+=(-readpass "$KESTRIX_SIGN_PASSWORD_FILE"); fi
  if [ -n "${KESTRIX_TIMESTAMP_URL:-}" ]; then options+=(-ts "$KESTRIX_TIMESTAMP_URL"); fi
  for file in "$@"; do
    rm -f "$file.signed"
    osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null ||
      { rm -f "$file.signed"; echo "could not sign $file" >&2; return 1; }
    chmod --reference="$file" "$file.signed"
    mv "$file.signed" "$file"
  done
}
