"ice, cream",aIs

cat,k@t
